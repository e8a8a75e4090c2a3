/*
 * Turns shapes, icons and text into coloured triangles in window coordinates, y running down, and
 * draws them together at the end of the frame. A shape appends vertices to piece_, with the
 * current turn and opacity already applied, and Finish hands them to the batcher under an ink. End
 * joins the resulting batches into one upload and draws each as a range of it. Init has to succeed
 * first; then each frame runs Begin, the shapes, and End.
 */
#include "platform/gl/UiRenderer.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

// Both programs share this vertex stage, so one vertex array serves either. The locations have to
// agree with the attributes set up in Init.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = uv;
  vColor = color;
  gl_Position = projection * vec4(position, 0.0, 1.0);
}
)";

// The atlas's red channel is coverage: it scales alpha alone, so glyph edges fade without
// darkening the colour.
constexpr const char* kTextured = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D atlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(atlas, vUv).r);
}
)";

constexpr const char* kSolid = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

constexpr int kCircleSteps = 48;  // at most, for the largest circles
constexpr float kPi = 3.14159265f;

// Steps around a whole circle that keep each chord within a quarter pixel of the arc: a small
// dot needs few, and every thin slice costs a software renderer as much as a large one.
int CircleSteps(float radius) {
  constexpr float kError = 0.25f;
  // Below half of kError the acos argument would drop under -1 and give NaN, so tiny radii leave
  // early with the minimum.
  if (radius <= kError) return 4;
  // A chord spanning an angle s strays from the arc by radius * (1 - cos(s / 2)), solved here for
  // s. Radius 8 gives 2 * acos(0.96875), about 0.50 radians, hence 13 steps; from a radius of
  // about 117 the cap of 48 takes over.
  const float step = 2 * std::acos(1 - kError / radius);
  return std::clamp(static_cast<int>(std::ceil(2 * kPi / step)), 4, kCircleSteps);
}

}  // namespace

UiRenderer::~UiRenderer() {
  if (texture_) gl_.glDeleteTextures(1, &texture_);
  if (vbo_) gl_.glDeleteBuffers(1, &vbo_);
  if (vao_) gl_.glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(FontAtlas& font, std::string& error) {
  if (!textured_.Build(kVertex, kTextured, error) || !solid_.Build(kVertex, kSolid, error))
    return false;
  // Only the pointer is kept, so the font must outlive its use here.
  font_ = &font;
  texturedProjection_ = textured_.Uniform("projection");
  solidProjection_ = solid_.Uniform("projection");
  atlas_ = textured_.Uniform("atlas");
  gl_.glGenVertexArrays(1, &vao_);
  gl_.glGenBuffers(1, &vbo_);
  gl_.glBindVertexArray(vao_);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = kFloatsPerVertex * sizeof(float);
  // An attribute pointer records the buffer bound at the time of the call, so vbo_ is bound before
  // this. The offsets of 0, 2 and 4 floats follow the order in which Vertex appends position, uv
  // and colour.
  gl_.glEnableVertexAttribArray(0);
  gl_.glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.glEnableVertexAttribArray(1);
  gl_.glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(2 * sizeof(float)));
  gl_.glEnableVertexAttribArray(2);
  gl_.glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(4 * sizeof(float)));

  gl_.glBindVertexArray(0);
  // Without a font, nothing is drawn that samples it.
  const std::vector<unsigned char> pixels = font.TakePixels();
  if (pixels.empty()) return true;
  gl_.glGenTextures(1, &texture_);
  gl_.glBindTexture(GL_TEXTURE_2D, texture_);
  // Texels are one byte each; the default alignment of 4 would expect padding after rows whose
  // width is not a multiple of four.
  gl_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasWidth, FontAtlas::kAtlasHeight, 0,
                   GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void UiRenderer::Begin(Vec2 window) {
  window_ = window;
  batcher_.Clear();
  piece_.clear();
}

// A shape that made no vertices, such as a rectangle of zero width, arrives as an empty piece,
// which the batcher ignores.
void UiRenderer::Finish(UiInk ink) {
  batcher_.Add(ink, piece_);
  piece_.clear();
}

// Tests the same product that Vertex stores as alpha, so a full colour at half opacity is still
// blended.
UiInk UiRenderer::SolidInk(ui::Color color) const {
  return color.a * opacity_ >= 1 ? UiInk::Opaque : UiInk::Blended;
}

// Turning happens before the piece is measured, so the batcher's overlap tests see the rotated
// shape. The floats appended must stay in step with kFloatsPerVertex and Init's offsets.
void UiRenderer::Vertex(float x, float y, float u, float v, ui::Color c) {
  if (turning_) {
    float dx = x - turnCentre_.x, dy = y - turnCentre_.y;
    x = turnCentre_.x + dx * turnCos_ - dy * turnSin_;
    y = turnCentre_.y + dx * turnSin_ + dy * turnCos_;
  }
  piece_.insert(piece_.end(), {x, y, u, v, c.r, c.g, c.b, c.a * opacity_});
}

// Positive degrees turn clockwise on screen, as y runs down: at 90, a point one pixel right of the
// centre lands one pixel below it.
void UiRenderer::Turn(Vec2 centre, float degrees) {
  turning_ = true;
  turnCentre_ = centre;
  turnCos_ = std::cos(degrees * kDegToRad);
  turnSin_ = std::sin(degrees * kDegToRad);
}

void UiRenderer::PieVertices(Vec2 centre, float radius, float from, float to, ui::Color color) {
  // The arc takes its share of the whole circle's steps, rounded up: 90 degrees at radius 8 needs
  // ceil(13 / 4) = 4.
  int steps = std::max(2, static_cast<int>(std::ceil((to - from) / 360 * CircleSteps(radius))));
  // Degrees count clockwise from the top: 0 is straight up, 90 to the right.
  auto at = [&](float degrees) {
    float a = degrees * kDegToRad;
    return Vec2{centre.x + std::sin(a) * radius, centre.y - std::cos(a) * radius};
  };
  for (int s = 0; s < steps; ++s) {
    // Both ends come from the step number rather than a running sum, so neighbouring slices meet
    // at exactly the same point.
    Vec2 p0 = at(from + (to - from) * s / steps), p1 = at(from + (to - from) * (s + 1) / steps);
    Vertex(centre.x, centre.y, 0, 0, color);
    Vertex(p0.x, p0.y, 0, 0, color);
    Vertex(p1.x, p1.y, 0, 0, color);
  }
}

void UiRenderer::Pie(Vec2 centre, float radius, float from, float to, ui::Color color) {
  if (color.a <= 0 || radius <= 0 || to <= from) return;
  PieVertices(centre, radius, from, to, color);
  Finish(SolidInk(color));
}

void UiRenderer::Circle(Vec2 centre, float radius, ui::Color color) {
  Pie(centre, radius, 0, 360, color);
}

void UiRenderer::Ring(Vec2 centre, float radius, float width, ui::Color color) {
  if (color.a <= 0 || radius <= 0 || width <= 0) return;
  // A width beyond the radius fills the ring to its centre, where the inner triangles shrink to
  // nothing.
  float inner = std::max(0.0f, radius - width);
  const int steps = CircleSteps(radius);
  auto at = [&](int step, float r) {
    float a = 2 * kPi * step / steps;
    return Vec2{centre.x + std::cos(a) * r, centre.y + std::sin(a) * r};
  };
  for (int s = 0; s < steps; ++s) {
    Vec2 i0 = at(s, inner), o0 = at(s, radius), o1 = at(s + 1, radius), i1 = at(s + 1, inner);
    for (Vec2 p : {i0, o0, o1, i0, o1, i1}) Vertex(p.x, p.y, 0, 0, color);
  }
  Finish(SolidInk(color));
}

void UiRenderer::Icon(char32_t codepoint, const ui::ScreenRect& box, ui::Color color) {
  GlyphQuad q;
  // The shorter side limits the icon: a 40 by 24 box gets a 24-pixel square, centred.
  float side = std::min(box.width, box.height);
  if (!font_ || color.a <= 0 ||
      !font_->IconQuad(codepoint, box.x + box.width / 2, box.y + box.height / 2, side, q))
    return;
  Quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, color);
  Finish(UiInk::Textured);
}

void UiRenderer::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                      float v1, ui::Color c) {
  Vertex(x0, y0, u0, v0, c);
  Vertex(x1, y0, u1, v0, c);
  Vertex(x1, y1, u1, v1, c);
  Vertex(x0, y0, u0, v0, c);
  Vertex(x1, y1, u1, v1, c);
  Vertex(x0, y1, u0, v1, c);
}

void UiRenderer::RectVertices(const ui::ScreenRect& r, ui::Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  // The solid program never reads uv, so zeros do.
  Quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 0, 0, color);
}

void UiRenderer::Rect(const ui::ScreenRect& r, ui::Color color) {
  if (color.a <= 0) return;
  RectVertices(r, color);
  Finish(SolidInk(color));
}

void UiRenderer::RoundedRect(const ui::ScreenRect& r, float radius, ui::Color color) {
  // Corners cannot exceed half a side: a 100 by 20 box asked for radius 30 gets 10. Negative sizes
  // make the radius negative and end in Rect, which adds no vertices for them.
  radius = std::min({radius, r.width / 2, r.height / 2});
  if (radius <= 0.5f) return Rect(r, color);
  if (color.a <= 0) return;
  // A full-height middle column and two side strips between the corners share edges but do not
  // overlap; otherwise a translucent colour would be blended twice and show seams.
  RectVertices({r.x + radius, r.y, r.width - 2 * radius, r.height}, color);
  RectVertices({r.x, r.y + radius, radius, r.height - 2 * radius}, color);
  RectVertices({r.x + r.width - radius, r.y + radius, radius, r.height - 2 * radius}, color);
  // Corner fans, clockwise from the top-left corner.
  const float cx[4] = {r.x + radius, r.x + r.width - radius, r.x + r.width - radius, r.x + radius};
  const float cy[4] = {r.y + radius, r.y + radius, r.y + r.height - radius,
                       r.y + r.height - radius};
  constexpr float kQuarter = 1.5707963f;
  const int cornerSteps = (CircleSteps(radius) + 3) / 4;
  for (int corner = 0; corner < 4; ++corner) {
    // Corner 0 starts at pi, pointing left, and sweeps a quarter turn to straight up; each next
    // corner starts where the last one stopped.
    float start = kQuarter * (corner + 2);
    for (int s = 0; s < cornerSteps; ++s) {
      float a0 = start + kQuarter * s / cornerSteps, a1 = start + kQuarter * (s + 1) / cornerSteps;
      Vertex(cx[corner], cy[corner], 0, 0, color);
      Vertex(cx[corner] + std::cos(a0) * radius, cy[corner] + std::sin(a0) * radius, 0, 0, color);
      Vertex(cx[corner] + std::cos(a1) * radius, cy[corner] + std::sin(a1) * radius, 0, 0, color);
    }
  }
  Finish(SolidInk(color));
}

void UiRenderer::Text(std::string_view utf8, const ui::ScreenRect& box, float size,
                      ui::Color color) {
  if (!font_ || !font_->loaded() || utf8.empty() || color.a <= 0) return;
  auto lines = font_->Wrap(utf8, size, box.width);
  float lineHeight = font_->LineHeight(size);
  // Centres the block: three lines of 20 in a box 100 high start 20 below its top. Text taller
  // than the box spills equally above and below.
  float top = box.y + (box.height - lineHeight * lines.size()) / 2;
  // Cleared once, outside the loop, so the quads of all lines gather here and form a single piece.
  glyphs_.clear();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = box.x + (box.width - font_->Measure(lines[i], size)) / 2;
    font_->Layout(lines[i], size, x, top + lineHeight * i + font_->Ascent(size), glyphs_);
  }
  for (const GlyphQuad& q : glyphs_) Quad(q.x0, q.y0, q.x1, q.y1, q.u0, q.v0, q.u1, q.v1, color);
  Finish(UiInk::Textured);
}

void UiRenderer::Use(UiInk ink, const Mat4& projection) {
  const bool textured = ink == UiInk::Textured;
  (textured ? textured_ : solid_).Use();
  // Uniforms go to the program in use, so the projection is set after the switch.
  gl_.glUniformMatrix4fv(textured ? texturedProjection_ : solidProjection_, 1, GL_FALSE,
                         projection.data());
  if (ink == UiInk::Opaque)
    gl_.glDisable(GL_BLEND);
  else
    gl_.glEnable(GL_BLEND);
}

void UiRenderer::End() {
  const auto batches = batcher_.batches();
  if (batches.empty()) return;
  vertices_.clear();
  for (const auto& batch : batches)
    vertices_.insert(vertices_.end(), batch.vertices.begin(), batch.vertices.end());
  // Paint order alone decides what covers what, so depth left by earlier drawing must not hide the
  // interface. Without culling, the winding of the triangles does not matter either.
  gl_.glDisable(GL_DEPTH_TEST);
  gl_.glDisable(GL_CULL_FACE);
  gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  textured_.Use();
  gl_.glUniform1i(atlas_, 0);
  gl_.glActiveTexture(GL_TEXTURE0);
  gl_.glBindTexture(GL_TEXTURE_2D, texture_);
  gl_.glBindVertexArray(vao_);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  gl_.glBufferData(GL_ARRAY_BUFFER, vertices_.size() * sizeof(float), vertices_.data(),
                   GL_STREAM_DRAW);
  // Swapping bottom and top puts y = 0 at the window's upper edge.
  const Mat4 projection = Mat4::Orthographic(0, window_.x, window_.y, 0);
  // Counts vertices, not floats, in the order the batches were joined above: after batches of 6
  // and 12 vertices, the third starts at 18.
  GLint first = 0;
  for (const auto& batch : batches) {
    const auto count = static_cast<GLsizei>(batch.vertices.size() / kFloatsPerVertex);
    Use(batch.ink, projection);
    gl_.glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
  }
  gl_.glBindVertexArray(0);
}

}  // namespace platform::gl
