// A model as the baker holds it: in the game's left-handed space, with sRGB colours.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Picture.h"

namespace veil::bake {

struct Material {
    std::string name;
    Color color;
    std::shared_ptr<const Picture> texture;  ///< Multiplies `color`, and repeats; may be none.
    float metallic = 0.0f;
    float roughness = 0.8f;
    Color emission = Colors::Black;
};

/// Triangles of one material.
struct Mesh : Geometry {
    std::vector<float> shade;        ///< Baked light a vertex, 0..1; or none.
    std::vector<glm::ivec4> joints;  ///< A vertex's places in Model::joints; or none.
    std::vector<Vec4> weights;
    int material = 0;
};

/// One object of the hierarchy, placed in its parent's space.
struct Node {
    std::string name;
    int parent = -1;  ///< Comes before its children; -1 hangs it on the model's root.
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
    int mesh = -1;
    std::string tag;        ///< Stored as the extra "tag".
    bool collider = false;  ///< Stored as the extra "collider": the mesh is solid.
    bool active = true;     ///< Stored as the extra "active": false when it starts hidden.
    /// Stored as the extra "frontPlane": a plane in its own space, the normal first, that it is
    /// drawn in front of only; none draws it from everywhere.
    std::optional<Vec4> frontPlane;
    /// Stored as the extra "shadowMesh": a coarser mesh on the same skin that casts the shadow of
    /// `mesh` in its place; -1 for none.
    int shadowMesh = -1;
    /// Stored as the extra "coarseMesh": a coarser mesh on the same skin and the same texture
    /// layout, drawn in place of `mesh` where the node looks small; -1 for none.
    int coarseMesh = -1;
    /// Stored as the extra "middleMesh": as `coarseMesh`, less coarse, drawn where the node looks
    /// small but not as small as where the coarse mesh is; -1 for none.
    int middleMesh = -1;
    /// Stored as the extra "encloses": a box in its own space that the model closes all round,
    /// as a room's shell does, so that no sky shows from inside it.
    std::optional<Bounds> encloses;
};

/// The keys of one node in a clip, blended linearly; either list of values may be empty.
struct Track {
    int node = 0;
    std::vector<float> times;  ///< Seconds.
    std::vector<Vec3> positions;
    std::vector<Quat> rotations;
};

struct Clip {
    std::string name;
    std::vector<Track> tracks;
};

struct Model {
    std::vector<Node> nodes;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<int> joints;  ///< The nodes of the skin, bound as they are placed here.
    std::vector<Clip> clips;

    /// From a node's space to the model's.
    Mat4 ModelMatrix(int node) const {
        const Node& n = nodes[node];
        const Mat4 local = Compose(n.position, n.rotation, n.scale);
        return n.parent < 0 ? local : ModelMatrix(n.parent) * local;
    }
};

}  // namespace veil::bake
