// Soft shadow where surfaces crowd each other, baked into each vertex's shade.
#pragma once

#include "bake/model/Model.h"
#include "bake/rooms/Tracer.h"

namespace veil::bake {

struct OcclusionSettings {
    int rays = 32;           ///< A vertex.
    float reach = 12.0f;     ///< Units of length; what lies farther casts no shade.
    float strength = 0.85f;  ///< The shade of a vertex closed in on every side is 1 - strength.
};

/// Gives every mesh of the model a shade a vertex, from the light that reaches it past the rest.
void BakeOcclusion(Model& model, const Tracer& tracer, const OcclusionSettings& settings = {});

}  // namespace veil::bake
