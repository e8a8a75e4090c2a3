// The GLSL bodies of the 3D passes: models (lit, shadowed, fogged, weathered), the shadow map's
// depth, the sky, and particles. Each 3D pass ends in the same fog and colour grading, so what is
// drawn late (sky, particles) matches what was drawn first.
#pragma once

#include <string>

namespace platform::gl::shaders {

// Prepended to the sky's fragment body, leaves out the fine cloud detail that the lowest
// quality level cannot afford.
extern const char* const kCheap;
// Prepended to both model bodies: the sun's shadow looked up only where it is asked for, and
// mud likewise. A software renderer runs every branch of a shader for
// every pixel, so what a pass does not need is compiled out rather than skipped by a uniform.
std::string ModelVariant(bool shadowed, bool mud);

extern const char* const kModelVertex;
extern const char* const kModelFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;

}  // namespace platform::gl::shaders
