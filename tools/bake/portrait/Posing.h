// Plays a model's clips on the CPU.
#pragma once

#include "bake/model/Model.h"

namespace veil::bake {

/// The model with its nodes where `clip` has them after `seconds`, its skin bent to match and
/// unbound, and no clips.
Model Posed(const Model& model, const Clip& clip, float seconds = 0.0f);

/// The box around all meshes, in the model's space.
Bounds ModelBounds(const Model& model);

}  // namespace veil::bake
