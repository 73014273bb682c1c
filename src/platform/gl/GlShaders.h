// The GLSL ES 3.00 sources of the forward renderer's programs.
#pragma once

#include <cstdint>

namespace veil::gl {

/// Up to this many bones bend one mesh on the GPU.
inline constexpr int MaxBones = 255;
inline constexpr std::uint16_t MaxBonesOnGpu = MaxBones;
/// Point lights that light one surface at most.
inline constexpr int MaxPointLights = 8;

/// The light model that both stages of a surface program share; it goes before either.
extern const char* const SurfaceLight;
extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;
extern const char* const DepthFragment;
extern const char* const SkyVertex;
extern const char* const SkyFragment;
extern const char* const TriangleVertex;
extern const char* const TriangleFragment;
extern const char* const PresentVertex;
extern const char* const PresentFragment;

}  // namespace veil::gl
