#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Picture.h"

namespace veil {

/// What a binary glTF file holds, already turned into this engine's space: left-handed, v upward
/// and sRGB colours. It is plain data; Model makes drawable things of it.
struct GltfScene {
    struct Texture {
        std::shared_ptr<Picture> picture;
        bool repeat = true;
    };

    struct Material {
        std::string name;
        Color baseColor = Colors::White;
        int texture = -1;  ///< In `textures`, or -1.
        float metallic = 1;
        float roughness = 1;
        Color emission = Colors::Black;
        enum class Alpha { Opaque, Mask, Blend } alpha = Alpha::Opaque;
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
    };

    struct Mesh {
        std::string name;
        Geometry geometry;
        /// A run of indices and its material (-1 for none) for each drawn part of the mesh.
        struct Part {
            std::uint32_t firstIndex = 0;
            std::uint32_t indexCount = 0;
            int material = -1;
        };
        std::vector<Part> parts;
        std::vector<Color32> colors;       ///< One a vertex, or none.
        std::vector<glm::u16vec4> joints;  ///< One a vertex, or none: places in the skin's list.
        std::vector<Vec4> weights;
    };

    struct Skin {
        std::vector<int> joints;      ///< Nodes.
        std::vector<Mat4> bindPoses;  ///< One a joint: from the mesh's space into the joint's.
    };

    struct Node {
        std::string name;
        std::string path;  ///< The names from a scene root down to it, joined by slashes.
        int parent = -1;
        std::vector<int> children;
        Vec3 position;
        Quat rotation;
        Vec3 scale{1, 1, 1};
        int mesh = -1;
        int skin = -1;
        std::string tag;        ///< From the extra "tag".
        bool collider = false;  ///< The extra "collider" is true.
        bool active = true;     ///< The extra "active" is not false.
        /// From the extra "frontPlane": see Renderer.
        std::optional<Vec4> frontPlane;
        /// From the extra "shadowMesh": a mesh, on the same skin, that casts the shadow of
        /// `mesh` in its place; -1 for none.
        int shadowMesh = -1;
        /// From the extra "coarseMesh": a mesh, on the same skin and the same texture layout,
        /// drawn in place of `mesh` where the node looks small; -1 for none.
        int coarseMesh = -1;
        /// From the extra "middleMesh": as `coarseMesh`, less coarse, for where the node looks
        /// small but not as small; -1 for none.
        int middleMesh = -1;
        /// From the extra "encloses": a box in its own space that the model closes all round.
        std::optional<Bounds> encloses;
    };

    std::vector<Node> nodes;
    std::vector<int> roots;  ///< The nodes of the default scene, in order.
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Texture> textures;
    std::vector<Skin> skins;
    std::vector<std::shared_ptr<AnimationClip>> clips;  ///< Tracks are named by node path.

    /// Throws DamagedResource when the bytes are not a usable file.
    static GltfScene Read(std::span<const unsigned char> glb);
};

}  // namespace veil
