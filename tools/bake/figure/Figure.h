// Skinned figures described in JSON: a skeleton, and shapes that follow its bones.
//
//   "skeleton": {"Hips": {"at": [x, y, z]}, "Spine1": {"parent": "Hips", "at": ...}, ...}
//       Bones in the model's space, parents first. A bone named "Left..." gets its "Right..."
//       twin, mirrored in x. "tip" gives the end of a bone that has no child.
//   "parts": [{"bones": ["LeftArm", "LeftForeArm"], "shape": {...}, "mirror": true,
//              "shade": 0.2}, ...]
//       A shape (see Shapes.h) placed in the model's space, bent by the nearest of its bones;
//       "mirror" adds the twin on the other side, "shade" darkens it (eyes, for instance).
//   "color", "roughness": of the one material, "Body".
#pragma once

#include <string>
#include <vector>

#include "bake/Source.h"
#include "bake/model/Model.h"

namespace veil::bake {

/// The share of the sides round each curve in the meshes that cast a figure's shadow and its
/// props'. The shadow's edge is a few texels of the sun's map wide, wider than the facets left.
inline constexpr float CasterDetail = 0.35f;
/// The same share in the coarse mesh that stands in for a figure's body where the body stands
/// less than about a seventh of the screen's height tall: its curves still look round there, as
/// they stray from the full body's by under a pixel.
inline constexpr float CoarseDetail = 0.5f;
/// The same share in the middle mesh, which stands in for the body where it stands less than
/// about a third of the screen's height tall: its curves stray from the full body's by about a
/// quarter of what the coarse mesh's do, still under a pixel there.
inline constexpr float MiddleDetail = 0.75f;

/// What every bone of the game's rig is called before its suffix.
inline const std::string BonePrefix = "mixamorig:";
/// The suffixes that the game's animation, ragdoll and aim code look up, parents first.
const std::vector<std::string>& RigBones();

/// A figure's model holds the node "Body" with the skinned mesh, then the bones from
/// "mixamorig:Hips" down, all bound with no rotation. Its origin is the figure's pivot.
Model BuildFigure(const Entry& figure);

/// The node of a bone, by its suffix; -1 when the model has none.
int FindBone(const Model& model, const std::string& suffix);

/// The left bone's name for a right one and the other way round; others are returned as they are.
std::string OtherSide(const std::string& name);

}  // namespace veil::bake
