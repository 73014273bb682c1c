// Clips of a figure described in JSON, as keys of Euler angles:
//
//   "length": seconds, "loop": true (the first key is repeated at the end),
//   "ground": true (each key's lowest point is set on the floor),
//   "centre": true (each key's body is moved over the pivot, seen from above),
//   "layer": "Gun" (only the bones that it keys are tracked; otherwise every bone is),
//   "keys": [{"time": 0, "hips": [x, y, z], "Spine1": [x, y, z], "Arm": [x, y, z], ...}]
//
// Angles are degrees from the bind pose, turned z, then x, then y, in the parent's axes: a
// positive x swings a hanging limb backward, a positive z swings it toward +x. "hips" moves the
// hips from where they are bound. A bone given without its side ("Arm", "UpLeg") is the left
// one, and the right one mirrors it. A bone that a key leaves out is in its bind pose.
#pragma once

#include "bake/Source.h"
#include "bake/model/Model.h"

namespace veil::bake {

/// The height of the floor below a figure's pivot.
inline constexpr float FloorBelowPivot = 7.0f;

struct ClipInfo {
    Clip clip;
    float length = 0;  ///< Seconds.
    bool loop = false;
    std::string layer;  ///< Empty for the base layer.
};

ClipInfo BuildClip(const Entry& source, const std::string& name, const Model& figure);

/// The box around the figure's skinned body in `clip` after `seconds`.
Bounds BodyBounds(const Model& figure, const Clip& clip, float seconds);

}  // namespace veil::bake
