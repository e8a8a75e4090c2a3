/*
 * Holds the GLSL for four kinds of drawing: lit models, depth alone, the sky and the particles.
 * The sources are plain text without a #version line, so whoever compiles them puts that first,
 * then the defines that pick a variant, then the source. Vertex and fragment sources work in
 * pairs, and what one hands on the other must declare under the same defines. Models do their
 * lighting and grading per vertex and leave shadow, mud and fog to the pixel, while the sky and
 * the particles grade last, in the pixel. The fog, grading and noise functions are macros pasted
 * ahead of the fragment sources that call them.
 */
#include "platform/gl/SceneShaders.h"

#include <string>

namespace platform::gl::shaders {
namespace {

// Fog towards the sky's horizon colour, then the camera's colour grading (when on).
#define CITYBUS_FINISH                                                         \
  "uniform vec3 fogColor;\n"                                                   \
  "uniform vec2 fogRange;\n"                                                   \
  "uniform vec4 grading;\n"                                                    \
  "vec3 Fog(vec3 c, float distance) {\n"                                       \
  "  return mix(c, fogColor, smoothstep(fogRange.x, fogRange.y, distance));\n" \
  "}\n"                                                                        \
  "vec3 Grade(vec3 c) {\n"                                                     \
  "  if (grading.w < 0.5) return c;\n"                                         \
  "  c = (c - 0.5) * grading.x + 0.5;\n"                                       \
  "  float luma = dot(c, vec3(0.3, 0.59, 0.11));\n"                            \
  "  c = luma + (c - luma) * grading.y + vec3(0.2, 0.0, -0.2) * grading.z;\n"  \
  "  return clamp(c, 0.0, 1.0);\n"                                             \
  "}\n"

// Value noise for mud blotches and clouds, on a hash without sines, which cost a software
// renderer dearly.
#define CITYBUS_NOISE                                                   \
  "float Hash(vec2 p) {\n"                                              \
  "  vec3 q = fract(vec3(p.xyx) * 0.1031);\n"                           \
  "  q += dot(q, q.yzx + 33.33);\n"                                     \
  "  return fract((q.x + q.y) * q.z);\n"                                \
  "}\n"                                                                 \
  "float Noise(vec2 p) {\n"                                             \
  "  vec2 i = floor(p), f = fract(p);\n"                                \
  "  f = f * f * (3.0 - 2.0 * f);\n"                                    \
  "  return mix(mix(Hash(i), Hash(i + vec2(1, 0)), f.x),\n"             \
  "             mix(Hash(i + vec2(0, 1)), Hash(i + 1.0), f.x), f.y);\n" \
  "}\n"

}  // namespace

// Goes ahead of kSkyFragment, which alone tests it. The clouds then add two octaves of noise
// instead of three, so eight hashes a pixel instead of twelve. Their sum then stays below 0.5 +
// 0.25 = 0.75 rather than 0.875, while the density thresholds stay the same, so the cheap sky's
// clouds are also a little thinner. The newline has to stay, since it ends the directive before
// the source begins.
const char* const kCheap = "#define CHEAP 1\n";

// Gives the defines for one of the four model programs. The same string has to go ahead of both
// kModelVertex and kModelFragment: the values passed between them stand under these defines, so a
// fragment stage built with SHADOWED over a vertex stage without it would read vSunLit and vShadow
// that nobody writes, and fail to link. The plain variant passes two values, shadows or mud alone
// four, and both together seven, which is why an unneeded feature is worth leaving out.
std::string ModelVariant(bool shadowed, bool mud) {
  // A feature that is off must be left undefined, not defined as 0, because the sources ask with
  // #ifdef and that is true for any value. Each define ends its own line, so the two can follow
  // each other and the source can follow them. With neither, the result is empty. The std::string
  // comes first because two bare character pointers cannot be added.
  return std::string(shadowed ? "#define SHADOWED 1\n" : "") + (mud ? "#define MUD 1\n" : "");
}

// The faces are flat, so light worked out per vertex is the light of the whole face: only the
// sun's shadow, mud and fog are left for each pixel. The colour comes ready lit in as few values
// as the variant needs, since a software renderer sets up and interpolates each one per triangle
// and per pixel.
const char* const kModelVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 color;
layout(location = 4) in mat4 model;
layout(location = 8) in vec4 tint;
layout(location = 9) in vec4 emission;  // alpha: 1 when the vertices' alpha is their opacity
layout(location = 10) in vec4 extras;    // dirt, foliage, wet, the lamps' light on the model
uniform mat4 viewProjection;
uniform mat4 shadowMatrix;
uniform vec2 heightRange;  // the mesh's lowest and highest Y
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec3 ambientSky;
uniform vec3 ambientGround;
uniform vec3 eye;
uniform vec3 foliageTint;
uniform vec2 weather;  // snow, wet
uniform vec3 skyHorizon;
uniform vec3 lampLight;  // after dark; black by day
uniform vec4 grading;    // contrast, saturation, temperature, on
out vec3 vWorld;
out vec4 vLit;  // lit by the sky, the ground and (without shadows) the sun, glowing; alpha
#ifdef SHADOWED
out vec3 vSunLit;  // what the sun adds where it is not shadowed
out vec3 vShadow;  // in the sun's map: texture coordinates and biased depth
#endif
#ifdef MUD
out vec2 vMud;      // dirt, height up the mesh 0..1
out vec3 vMudLit;   // as vLit and vSunLit for a mud-coloured surface
#ifdef SHADOWED
out vec3 vMudSunLit;
#endif
#endif
const vec3 kMudColor = vec3(0.37, 0.31, 0.24);
// The colour grading is affine in the colour, so it commutes with what the pixels still do to
// these colours: add the sunlight the shadow lets through, blend in the mud and the (graded) fog.
// Done here, once a vertex, rather than for every pixel.
vec3 Graded(vec3 c) {
  if (grading.w < 0.5) return c;
  c = (c - 0.5) * grading.x + 0.5;
  float luma = dot(c, vec3(0.3, 0.59, 0.11));
  return luma + (c - luma) * grading.y + vec3(0.2, 0.0, -0.2) * grading.z;
}
// Light added to a graded colour: the linear part of the grading only.
vec3 GradedLight(vec3 c) {
  return Graded(c) - Graded(vec3(0.0));
}
void main() {
  vec4 world = model * vec4(position, 1.0);
  vWorld = world.xyz;
  vec3 n = normalize(mat3(model) * normal);
  vec3 base = color.rgb * tint.rgb * mix(vec3(1.0), foliageTint, extras.y);
  float up = smoothstep(0.55, 0.9, n.y);
  base = mix(base, vec3(1.0, 1.0, 1.02), weather.x * up);
  float wet = max(weather.y * up, extras.z);
  base *= 1.0 - 0.3 * wet;
  // An opaque surface's alpha is the light it takes after dark: a sign's own, or the lamps' near
  // it, baked in. Lamps shine down, so what faces up takes the most.
  float own = (1.0 - color.a) * (1.0 - emission.a);
  float alpha = mix(1.0, color.a, emission.a) * tint.a;
  vec3 ambient = mix(ambientGround, ambientSky, n.y * 0.5 + 0.5) +
                 lampLight * (min(extras.w + own, 1.0) * (0.6 + 0.4 * max(n.y, 0.0)));
  float facing = max(dot(n, sunDirection), 0.0);
  vec3 sun = sunColor * facing;
  // Wet ground mirrors a little of the grey sky.
  vec3 glow = emission.rgb + skyHorizon * (0.14 * wet);
  vec3 view = normalize(eye - world.xyz);
  float gloss = pow(max(dot(reflect(-sunDirection, n), view), 0.0), 24.0);
  glow += sunColor * gloss * (0.08 + 0.5 * wet) * step(0.0001, facing);
#ifdef SHADOWED
  vLit = vec4(Graded(base * ambient + glow), alpha);
  vSunLit = GradedLight(base * sun);
  // The sun's view is orthographic (w is 1), so its coordinates interpolate as they are.
  vShadow = (shadowMatrix * world).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.0015);
#else
  vLit = vec4(Graded(base * (ambient + sun) + glow), alpha);
#endif
#ifdef MUD
  float height = (position.y - heightRange.x) / max(heightRange.y - heightRange.x, 0.001);
  vMud = vec2(extras.x, height);
#ifdef SHADOWED
  vMudLit = Graded(kMudColor * ambient + glow);
  vMudSunLit = GradedLight(kMudColor * sun);
#else
  vMudLit = Graded(kMudColor * (ambient + sun) + glow);
#endif
#endif
  gl_Position = viewProjection * world;
}
)";

const char* const kModelFragment = CITYBUS_FINISH CITYBUS_NOISE R"(
in vec3 vWorld;
in vec4 vLit;
#ifdef SHADOWED
in vec3 vSunLit;
in vec3 vShadow;
#endif
#ifdef MUD
in vec2 vMud;
in vec3 vMudLit;
#ifdef SHADOWED
in vec3 vMudSunLit;
#endif
#endif
uniform vec3 eye;
uniform vec2 shadowFade;  // metres from the eye where the shadows start and end fading out
uniform mediump sampler2DShadow shadowMap;
out vec4 fragColor;

#ifdef SHADOWED
// One tap: the hardware filters the depth test over 2x2 texels, which softens the edge. Four
// such taps made a high frame a fifth dearer, for an edge only a little softer.
float Sunlit() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  return texture(shadowMap, p);
}
#endif

void main() {
  float seen = distance(eye, vWorld);
#ifdef SHADOWED
  float sunlit = max(Sunlit(), smoothstep(shadowFade.x, shadowFade.y, seen));
  vec3 c = vLit.rgb + vSunLit * sunlit;
#else
  vec3 c = vLit.rgb;
#endif
#ifdef MUD
  // Mud climbs from the bottom up as the dirt grows, in blotches rather than a straight edge.
  if (vMud.x > 0.0) {
    vec2 along = vec2(vWorld.x + vWorld.z, vWorld.y) * 2.2;
    float blotch = 0.65 * Noise(along) + 0.35 * Noise(along * 2.7);
    float mudLine = vMud.x * (0.7 + 0.45 * blotch);
    float mud = vMud.x * (1.0 - smoothstep(mudLine - 0.2, mudLine, vMud.y));
#ifdef SHADOWED
    vec3 muddy = vMudLit + vMudSunLit * sunlit;
#else
    vec3 muddy = vMudLit;
#endif
    c = mix(c, muddy, clamp(mud, 0.0, 0.9));
  }
#endif
  // Graded already; the 8-bit target clamps what the grading pushed out of range.
  fragColor = vec4(Fog(c, seen), vLit.a);
}
)";

// Uses the same attribute locations as kModelVertex for the position and the instance's matrix,
// which fills locations 4 to 7, so both can read one vertex layout. For the sun's map,
// viewProjection here must be the matrix given to the models as shadowMatrix, or their lookups
// land on the wrong texels. The bias is taken off there, not here: a point at clip depth 0.2 is
// stored as 0.6 and looked up as 0.5985, which keeps a lit face from shadowing itself through
// rounding.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 4) in mat4 model;
uniform mat4 viewProjection;
void main() {
  gl_Position = viewProjection * (model * vec4(position, 1.0));
}
)";

// The depth is written by the rasteriser, so there is nothing to compute and no colour output.
// Alpha is not looked at either: whatever is drawn with this program leaves its whole shape in the
// depth, however see-through it is.
const char* const kDepthFragment = R"(
void main() {}
)";

// The part of the screen above the horizon, at the far plane. The view ray is linear across the
// screen, so it is found at the corners and each pixel only normalises its own.
const char* const kSkyVertex = R"(
uniform vec2 outline[9];  // up to three triangles
uniform mat4 inverseViewProjection;
out vec3 vRay;
void main() {
  vec2 corner = outline[gl_VertexID];
  vec4 far = inverseViewProjection * vec4(corner, 1.0, 1.0);
  vec4 near = inverseViewProjection * vec4(corner, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// The cover sets the thresholds the cloud noise must pass. At cover 0 they are 0.88 and 1.05,
// while three octaves stay below 0.875, so a clear sky has no clouds at all; at cover 1 they are
// -0.02 and 0.55, and most of the sky closes. Dividing by dir.y lays the clouds and stars on a
// flat plane, and the floors of 0.04 and 0.05 keep that finite at the horizon. Stars show only at
// night, in about three cells of a thousand. Full cover leaves 15% of the sun's disc and glow.
const char* const kSkyFragment = CITYBUS_FINISH CITYBUS_NOISE R"(
in vec3 vRay;
uniform vec3 zenith;
uniform vec3 horizon;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec3 sky;  // cloud cover, night, time
out vec4 fragColor;

float Clouds(vec2 p) {
  float v = 0.0, a = 0.5;
#ifdef CHEAP
  const int octaves = 2;
#else
  const int octaves = 3;
#endif
  for (int i = 0; i < octaves; ++i) {
    v += a * Noise(p);
    p *= 2.03;
    a *= 0.5;
  }
  return v;
}

void main() {
  vec3 dir = normalize(vRay);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(horizon, zenith, pow(up, 0.55));
  float toSun = max(dot(dir, sunDirection), 0.0);
  float cover = sky.x;
  vec3 disc = mix(vec3(1.0, 0.97, 0.9), vec3(0.85, 0.9, 1.0), sky.y);
  float sunDisc = smoothstep(0.9985, 0.9991, toSun) + pow(toSun, 48.0) * 0.35;
  c += disc * sunDisc * (1.0 - 0.85 * cover) * step(0.0, dir.y);
  if (sky.y > 0.0) {
    vec2 cell = floor(dir.xz / max(dir.y, 0.05) * 90.0);
    c += vec3(step(0.997, Hash(cell)) * sky.y * up * (1.0 - cover));
  }
  // Clouds on a flat layer overhead, drifting with the wind.
  vec2 layer = dir.xz / max(dir.y, 0.04) * 1.6 + vec2(sky.z * 0.01, sky.z * 0.004);
  float density = smoothstep(1.0 - cover * 0.9 - 0.12, 1.05 - cover * 0.5, Clouds(layer));
  // Fair-weather clouds are white; a thick cover takes the grey of the weather's horizon, so
  // an overcast or foggy sky is one pale blanket and only rain clouds are dark.
  vec3 cloudLit = mix(vec3(1.0), horizon * 0.9, cover) *
                  (0.7 + 0.3 * min(sunColor * 2.0, vec3(1.0))) * (1.0 - 0.85 * sky.y);
  c = mix(c, cloudLit, density * smoothstep(0.0, 0.15, dir.y) * 0.95);
  c = mix(c, horizon, smoothstep(0.12, 0.0, dir.y) * 0.8);
  fragColor = vec4(Grade(c), 1.0);
}
)";

// Rain, snow and spray as camera-facing quads placed from their index and the time alone, so
// nothing is kept per particle between frames.
const char* const kParticleVertex = R"(
uniform mat4 viewProjection;
uniform vec3 eye;
uniform vec3 cameraRight;
uniform vec3 cameraUp;
uniform vec4 shape;    // kind (0 rain, 1 snow, 2 spray), speed, lifetime, spread
uniform vec3 origin;   // the emitter, or the volume's centre
uniform vec3 extent;   // the volume around the eye, or the spray's direction
uniform vec2 size;     // width, length
uniform float time;
out vec2 vCorner;
out float vFade;
out vec3 vWorld;

float Hash(float n) {
  return fract(sin(n) * 43758.5453);
}

void main() {
  int corner = gl_VertexID % 6;
  vec2 quad = vec2(corner == 1 || corner == 2 || corner == 4 ? 1.0 : -1.0,
                   corner == 2 || corner == 4 || corner == 5 ? 1.0 : -1.0);
  float id = float(gl_InstanceID);
  vec3 seed = vec3(Hash(id * 1.13 + 0.1), Hash(id * 2.71 + 0.7), Hash(id * 3.37 + 0.3));
  vec3 p;
  vec3 along = cameraUp;
  vec3 across = cameraRight;
  vFade = 1.0;
  if (shape.x < 1.5) {
    // Fixed in the world and wrapped around the eye, so the bus drives through them.
    vec3 home = seed * extent * 2.0;
    home.y -= time * shape.y * (0.8 + 0.4 * seed.x);
    if (shape.x > 0.5) home.xz += vec2(sin(time * 1.3 + id), cos(time * 1.1 + id * 0.7)) * 0.6;
    p = eye + mod(home - eye + extent, extent * 2.0) - extent;
    if (shape.x < 0.5) {
      along = vec3(0.0, 1.0, 0.0);
      across = normalize(cross(along, eye - p));
    }
  } else {
    float age = fract(time / shape.z + seed.x);
    float t = age * shape.z;
    vec3 jitter = (seed - 0.5) * 2.0 * shape.w;
    p = origin + (extent + jitter) * shape.y * t + vec3(0.0, -4.9, 0.0) * t * t;
    vFade = 1.0 - age;
  }
  float grow = shape.x > 1.5 ? 0.6 + 1.4 * (1.0 - vFade) : 1.0;
  vec3 world = p + across * quad.x * size.x * grow + along * quad.y * size.y * grow;
  vCorner = quad;
  vWorld = world;
  gl_Position = viewProjection * vec4(world, 1.0);
}
)";

const char* const kParticleFragment = CITYBUS_FINISH R"(
in vec2 vCorner;
in float vFade;
in vec3 vWorld;
uniform vec4 color;
uniform vec3 eye;
uniform float streak;  // 1 for rain
out vec4 fragColor;
void main() {
  float soft = 1.0 - smoothstep(0.4, 1.0, length(vCorner));
  float line = (1.0 - abs(vCorner.x)) * (1.0 - vCorner.y * vCorner.y);
  float a = mix(soft, line, streak) * color.a * vFade;
  if (a < 0.01) discard;
  fragColor = vec4(Grade(Fog(color.rgb, distance(eye, vWorld))), a);
}
)";

#undef CITYBUS_FINISH

}  // namespace platform::gl::shaders
