#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/gltf/GltfScene.h"
#include "engine/scene/Object.h"

namespace veil {

/// A model from a binary glTF file, such as "Characters/Vuzo", to be placed in the scene as often
/// as wanted. Every copy shares its meshes, materials, textures and clips.
///
/// A controller for its animator may lie beside the file, named as the model with the extension
/// ".animator.json"; without one each clip plays as a state of its own.
class Model {
public:
    static constexpr const char* FileExtension = ".glb";

    /// Throws DamagedResource for a file that cannot be read as a model.
    static std::shared_ptr<Model> LoadFile(const std::filesystem::path& file);
    static std::shared_ptr<Model> FromBytes(
        std::string name, std::span<const unsigned char> glb,
        std::shared_ptr<const AnimatorController> controller = {});

    Model(std::string name, GltfScene scene,
          std::shared_ptr<const AnimatorController> controller = {});

    /// Builds a copy under `parent`: an object named as the model, holding the file's nodes with
    /// their names, poses, tags and whether they start active; mesh renderers and skinned ones
    /// whose bones are those nodes, the latter with the coarser mesh that casts their shadow
    /// where the file gives one; a mesh collider where a node is marked solid; an enclosure where
    /// a node says what it closes; and, when there
    /// are clips, an animator on the top object. The copy is built whole before its creation
    /// steps run.
    Object& Instantiate(Object* parent = nullptr) const;

    const std::string& Name() const { return _name; }
    const std::vector<std::shared_ptr<Material>>& Materials() const { return _materials; }
    const std::vector<std::shared_ptr<Texture>>& Textures() const { return _textures; }
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return _clips; }
    /// The drawable mesh of a node, or none.
    const std::shared_ptr<Mesh>& MeshOf(int node) const { return _nodeMeshes[node]; }

private:
    void MakeTextures();
    void MakeMaterials();
    void MakeMeshes();
    /// Takes the source's vertices when `take`, else copies them.
    std::shared_ptr<Mesh> MakeMesh(GltfScene::Mesh& source, int skin, bool take);
    void Fill(Object& root) const;

    std::string _name;
    GltfScene _scene;  ///< Without the pixels and vertices, which the textures and meshes took.
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::shared_ptr<Texture>> _textures;
    std::vector<std::shared_ptr<Material>> _materials;
    std::shared_ptr<Material> _plain;  ///< For parts that name no material.
    std::vector<std::shared_ptr<Mesh>> _nodeMeshes;
    std::vector<std::shared_ptr<Mesh>> _nodeCasters;  ///< What casts a node's shadow, or none.
    std::vector<std::shared_ptr<Mesh>> _nodeCoarse;   ///< What a node draws far away, or none.
    std::vector<std::shared_ptr<Mesh>> _nodeMiddle;   ///< What it draws nearer, or none.
    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::vector<std::string> _skeleton;  ///< Paths of every joint of every skin.
};

}  // namespace veil
