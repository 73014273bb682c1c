// Small rigid models described in JSON, such as the toy water gun:
//
//   "materials": {"Tank": {"color": "#FFB020", "roughness": 0.3, "emission": "#000000"}, ...}
//   "shapes": [{"material": "Tank", "ball": 1.2, ...}, ...]    (see Shapes.h)
//
// Each material becomes a mesh of its own under one root node; the model's origin is the
// prop's own, where it is held.
#pragma once

#include "bake/Source.h"
#include "bake/model/Model.h"

namespace veil::bake {

/// Node 0 is the root, named `name`; its children carry the meshes, named `name` + material.
Model BuildProp(const Entry& prop, const std::string& name);

/// Adds `prop` under `parent` of `model`, placed by `position` and `rotation`; returns the node
/// of its root.
int AttachProp(Model& model, const Model& prop, int parent, const Vec3& position,
               const Quat& rotation);

}  // namespace veil::bake
