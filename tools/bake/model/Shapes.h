// Meshes described in JSON. A shape is an object with one of these keys:
//
//   "box": [x, y, z]                  "round": edge radius, "cell": largest face cell
//   "ball": r or [rx, ry, rz]
//   "cylinder": [r, height]           upright; "top": upper radius, "round": edge radius
//   "capsule": [r, height]            upright; the height includes the ends
//   "torus": [ring r, tube r]         lying flat; "arc": degrees, from +x towards +z
//   "lathe": [[r, y], ...]            bottom to top on the outside; "round", "arc"
//   "tube": [[x, y, z], ...]          "radius", "tip": last radius, "round": of the bends
//   "slab": [[x, y], ...]             "depth" along z, "round": of the corners, "bevel"
//   "sheet": [x, y]                   one-sided, facing -z; "cell"
//   "patch": [[x, y], ...]            one-sided, facing -z; "round"
//   "disc": r                         one-sided, facing -z
//   "group": [shape, ...]
//
// Those given by a size are centred. Curved ones take "sides". Any shape takes, in this order:
// "scale" (a number or three), "turn" (Euler angles, or a yaw), "at", "repeat": {"count", "step",
// "turn"} and "mirror" (axes, such as "xz"), which both add copies. Texture coordinates are in
// units of length, or span 0..1 with "fit": true. "material" is left for the caller to read.
#pragma once

#include <vector>

#include "bake/Source.h"
#include "bake/model/Model.h"

namespace veil::bake {

/// One shape, or a list of shapes merged. A `detail` below 1 builds a coarser copy, with that
/// share of the sides round each curve and of the steps round each rounded corner.
Mesh BuildShape(const Entry& shape, float detail = 1);

/// Where an entry's "scale", "turn", "at", "repeat" and "mirror" put its copies.
std::vector<Mat4> Placements(const Entry& entry);

}  // namespace veil::bake
