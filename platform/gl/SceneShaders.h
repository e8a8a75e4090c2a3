// The GLSL bodies of the 3D passes: models (lit, shadowed, fogged, weathered), the shadow map's
// depth, the sky, and particles. Each 3D pass ends in the same fog and colour grading, so what is
// drawn late (sky, particles) matches what was drawn first.
#pragma once

namespace platform::gl::shaders {

// Prepended to a fragment body, leaves out what the lowest quality level cannot afford: shadow
// lookups, highlights and fine cloud detail.
extern const char* const kCheap;

extern const char* const kModelVertex;
extern const char* const kModelFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace platform::gl::shaders
