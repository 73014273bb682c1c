/*
 * Turns a scene read from binary glTF into drawable textures, materials and meshes once, then
 * builds object trees that share them. The constructor makes textures first, then materials, then
 * meshes, moving pixels and vertices out of the scene where it can. What stays in the scene
 * (nodes, parts, skins) is read again for each copy placed. The per-node lists run parallel to the
 * scene's nodes, so one index serves them all.
 */
#include "engine/render/gltf/Model.h"

#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Files.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Enclosure.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Resources.h"

namespace veil {

std::shared_ptr<Model> Model::LoadFile(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = ReadFile(file);
    if (!bytes) throw DamagedResource("it cannot be read");
    std::filesystem::path controllerFile = file;
    controllerFile.replace_extension(AnimatorController::FileExtension);
    std::shared_ptr<const AnimatorController> controller;
    // With an error code the check does not throw: a failed look-up counts as no controller, and
    // the model loads without one.
    if (std::error_code error; std::filesystem::exists(controllerFile, error)) {
        // Named, since the model's own file is the one the message is about.
        try {
            controller = AnimatorController::LoadFile(controllerFile);
        } catch (const DamagedResource& damage) {
            throw DamagedResource(fmt::format("its animator {} is damaged: {}",
                                              controllerFile.filename().string(), damage.what()));
        }
    }
    return FromBytes(file.stem().string(), AsBytes(*bytes), std::move(controller));
}

std::shared_ptr<Model> Model::FromBytes(std::string name, std::span<const unsigned char> glb,
                                        std::shared_ptr<const AnimatorController> controller) {
    return std::make_shared<Model>(std::move(name), GltfScene::Read(glb), std::move(controller));
}

// The order matters: materials copy pointers out of `_textures` by index, so the textures must
// already be there.
Model::Model(std::string name, GltfScene scene,
             std::shared_ptr<const AnimatorController> controller)
    : _name(std::move(name)), _scene(std::move(scene)), _controller(std::move(controller)) {
    MakeTextures();
    MakeMaterials();
    MakeMeshes();
    for (const auto& clip : _scene.clips) _clips.push_back(clip);
    for (const GltfScene::Skin& skin : _scene.skins) {
        for (const int joint : skin.joints) {
            const std::string& path = _scene.nodes[joint].path;
            // Skins may share joints, so a path goes in once, at the place where it was first met.
            if (std::ranges::find(_skeleton, path) == _skeleton.end()) _skeleton.push_back(path);
        }
    }
}

namespace {

/// The value itself when nothing else needs it any more, else a copy.
template <class T>
T TakeOrCopy(T& value, bool take) {
    // After a take the source is left moved-from, so nothing may read its contents again.
    return take ? T(std::move(value)) : T(value);
}

}  // namespace

// The drawable textures and meshes take the file's pixels and vertices rather than copy them, so
// that they are held once; the scene keeps only what placing copies of the model reads.

void Model::MakeTextures() {
    for (GltfScene::Texture& source : _scene.textures) {
        // The entry is added before the picture is checked, so that places here match those in the
        // scene. A texture without a picture stays as a null entry.
        std::shared_ptr<Texture>& texture = _textures.emplace_back();
        if (!source.picture) continue;
        // Textures may share a picture; the last of them takes it.
        texture =
            std::make_shared<Texture>(TakeOrCopy(*source.picture, source.picture.use_count() == 1));
        // Letting go here is what lowers the count for the next texture. With two textures on one
        // picture, the first sees 2 and copies, and the second sees 1 and takes.
        source.picture.reset();
        texture->wrap = source.repeat ? Texture::Wrap::Repeat : Texture::Wrap::Clamp;
        texture->mipmaps = true;
    }
}

void Model::MakeMaterials() {
    using Alpha = GltfScene::Material::Alpha;
    for (const GltfScene::Material& source : _scene.materials) {
        auto material = std::make_shared<Material>(source.name, source.baseColor);
        if (source.texture >= 0) material->baseMap = _textures[source.texture];
        material->metallic = source.metallic;
        // Roughness is turned round: 0.25 becomes a smoothness of 0.75, and the default of 1
        // becomes 0.
        material->smoothness = 1 - source.roughness;
        material->emission = source.emission;
        material->doubleSided = source.doubleSided;
        material->alphaCutoff = source.alphaCutoff;
        if (source.alpha == Alpha::Blend) material->blend = Material::Blend::Transparent;
        if (source.alpha == Alpha::Mask) material->blend = Material::Blend::Cutout;
        _materials.push_back(std::move(material));
    }
    // Stands in for the material of parts that name none.
    _plain = std::make_shared<Material>("Default");
}

void Model::MakeMeshes() {
    // A mesh bound by two skins needs a drawable mesh for each, as the bind poses differ.
    using Key = std::pair<int, int>;  ///< The mesh and the skin, or -1 for none.
    std::vector<std::optional<Key>> keys(_scene.nodes.size());
    std::vector<std::optional<Key>> casterKeys(_scene.nodes.size());
    std::vector<std::optional<Key>> coarseKeys(_scene.nodes.size());
    std::vector<std::optional<Key>> middleKeys(_scene.nodes.size());
    // Ordered by mesh and then by skin, so all the entries of one mesh lie side by side. The
    // search for the last user below relies on that.
    std::map<Key, std::shared_ptr<Mesh>> made;
    const auto keyOf = [&](int mesh, const GltfScene::Node& node) {
        // A mesh without joints ignores the node's skin, so nodes that differ only in skin still
        // share one drawable mesh.
        return Key{mesh, _scene.meshes[mesh].joints.empty() ? -1 : node.skin};
    };
    for (std::size_t n = 0; n < _scene.nodes.size(); ++n) {
        const GltfScene::Node& node = _scene.nodes[n];
        if (node.mesh < 0) continue;
        keys[n] = keyOf(node.mesh, node);
        // Only enters the key, with a null mesh; nodes with the same key fall together here. The
        // meshes are made once all the keys are known.
        made[*keys[n]];
        // A mesh stands in for the node's own only when both are bent alike.
        const auto standIn = [&](int mesh, std::optional<Key>& key) {
            if (mesh < 0 || keyOf(mesh, node).second != keys[n]->second) return;
            key = keyOf(mesh, node);
            made[*key];
        };
        standIn(node.shadowMesh, casterKeys[n]);
        standIn(node.coarseMesh, coarseKeys[n]);
        standIn(node.middleMesh, middleKeys[n]);
    }
    // Only the last entry of a mesh may take its vertices. With the keys (0, -1), (2, 0) and (2,
    // 1), the first and third take while (2, 0) copies; if it took, (2, 1) would find the geometry
    // empty.
    for (auto entry = made.begin(); entry != made.end(); ++entry) {
        const auto next = std::next(entry);
        const bool last = next == made.end() || next->first.first != entry->first.first;
        entry->second = MakeMesh(_scene.meshes[entry->first.first], entry->first.second, last);
    }
    _nodeMeshes.resize(_scene.nodes.size());
    _nodeCasters.resize(_scene.nodes.size());
    _nodeCoarse.resize(_scene.nodes.size());
    _nodeMiddle.resize(_scene.nodes.size());
    for (std::size_t n = 0; n < _scene.nodes.size(); ++n) {
        if (keys[n]) _nodeMeshes[n] = made[*keys[n]];
        if (casterKeys[n]) _nodeCasters[n] = made[*casterKeys[n]];
        if (coarseKeys[n]) _nodeCoarse[n] = made[*coarseKeys[n]];
        if (middleKeys[n]) _nodeMiddle[n] = made[*middleKeys[n]];
    }
}

std::shared_ptr<Mesh> Model::MakeMesh(GltfScene::Mesh& source, int skin, bool take) {
    Geometry geometry = TakeOrCopy(source.geometry, take);
    // Covers a mesh with no normals as well as one whose count does not match its positions.
    if (geometry.normals.size() != geometry.positions.size()) Mesh::ComputeNormals(geometry);
    auto mesh = std::make_shared<Mesh>(std::move(geometry), source.name);
    // Submeshes must match the source's parts in number and order, since Fill lists one material
    // for each part in that same order.
    mesh->submeshes.clear();
    for (const GltfScene::Mesh::Part& part : source.parts) {
        mesh->submeshes.push_back({part.firstIndex, part.indexCount});
    }
    mesh->colors = TakeOrCopy(source.colors, take);
    if (skin >= 0) {
        mesh->skin.joints = TakeOrCopy(source.joints, take);
        mesh->skin.weights = TakeOrCopy(source.weights, take);
        // Copied even on a take, as other meshes may be bound by the same skin.
        mesh->skin.bindPoses = _scene.skins[skin].bindPoses;
    }
    mesh->Apply();
    return mesh;
}

Object& Model::Instantiate(Object* parent) const {
    Object& root = Object::Create(_name, parent);
    World::Current().GetLifecycle().BuildWhole([&] { Fill(root); });
    return root;
}

// Works in passes: first the whole tree of objects, then renderers and colliders, then enclosures,
// and last the animator on the root.
void Model::Fill(Object& root) const {
    // One place for each node; those that no scene root leads to stay null, and the later passes
    // skip them.
    std::vector<Object*> objects(_scene.nodes.size(), nullptr);
    // The lambda is handed itself so that it can recurse. Parents are made before their children.
    const auto build = [&](const auto& self, int index, Object& parent) -> void {
        const GltfScene::Node& node = _scene.nodes[index];
        Object& object = Object::Create(node.name, &parent);
        object.SetLocalPose(node.position, node.rotation);
        object.SetLocalScale(node.scale);
        object.tag = node.tag;
        if (!node.active) object.SetActive(false);
        objects[index] = &object;
        for (const int child : node.children) self(self, child, object);
    };
    for (const int index : _scene.roots) build(build, index, root);

    // A separate pass, because a skin's joints can be any nodes, including ones made after the
    // node that wears the skin.
    for (std::size_t n = 0; n < _scene.nodes.size(); ++n) {
        const GltfScene::Node& node = _scene.nodes[n];
        Object* object = objects[n];
        const std::shared_ptr<Mesh>& mesh = _nodeMeshes[n];
        if (!object || !mesh) continue;
        std::vector<std::shared_ptr<Material>> materials;
        for (const GltfScene::Mesh::Part& part : _scene.meshes[node.mesh].parts) {
            materials.push_back(part.material >= 0 ? _materials[part.material] : _plain);
        }
        Renderer* renderer = nullptr;
        // MakeMesh fills the skin only for a key with a skin of 0 or more, so `node.skin` is a
        // valid index in this branch.
        if (!mesh->skin.Empty()) {
            auto& skinned = object->Add<SkinnedMeshRenderer>();
            skinned.mesh = mesh;
            // Bones keep the order of the skin's joints, since the vertices' joint numbers and the
            // bind poses count by it.
            for (const int joint : _scene.skins[node.skin].joints)
                skinned.bones.emplace_back(objects[joint]);
            if (!skinned.bones.empty()) skinned.rootBone = skinned.bones.front();
            renderer = &skinned;
        } else {
            renderer = &object->Add<MeshRenderer>(mesh);
        }
        // The materials are the model's own, so a change to one shows in every copy that uses it.
        renderer->sharedMaterials = std::move(materials);
        renderer->frontPlane = node.frontPlane;
        renderer->shadowMesh = _nodeCasters[n];
        renderer->coarseMesh = _nodeCoarse[n];
        renderer->middleMesh = _nodeMiddle[n];
        if (node.collider) object->Add<MeshCollider>().SetMesh(mesh->SharedGeometry());
    }
    // Kept apart from the loop above, which passes over nodes without a mesh; such a node can
    // still have an enclosure.
    for (std::size_t n = 0; n < _scene.nodes.size(); ++n) {
        const GltfScene::Node& node = _scene.nodes[n];
        if (node.encloses && objects[n]) objects[n]->Add<Enclosure>().inside = *node.encloses;
    }

    // A model without clips gets no animator, even when it has a controller. The animator sits on
    // the root, above the scene roots where the node paths in the tracks begin.
    if (!_clips.empty()) {
        auto& animator = root.Add<Animator>();
        for (const auto& clip : _clips) animator.AddClip(clip);
        animator.SetController(_controller);
        animator.SetSkeleton(_skeleton);
    }
}

}  // namespace veil
