/*
 * Builds a rigid prop from JSON and grafts a prop onto another model. BuildProp gathers the shapes
 * by material, so that each material in use ends as one visible mesh with a coarser one for its
 * shadow. AttachProp appends the prop's materials, meshes and nodes to the target and shifts the
 * indices between them to their new places.
 */
#include "bake/figure/Prop.h"

#include <map>

#include "bake/figure/Figure.h"
#include "bake/model/Shapes.h"
#include "bake/model/Solids.h"

namespace veil::bake {

Model BuildProp(const Entry& prop, const std::string& name) {
    prop.AllowOnly({"materials", "shapes"});
    Model model;
    std::map<std::string, int> materials;
    for (const auto& [key, entry] : prop["materials"].Members()) {
        entry.AllowOnly({"color", "roughness", "metallic", "emission"});
        // Taken before the material is added, so it is that material's index.
        materials[key] = static_cast<int>(model.materials.size());
        model.materials.push_back({.name = name + key,
                                   .color = entry.Get<Color>("color"),
                                   .metallic = entry.Get("metallic", 0.0f),
                                   .roughness = entry.Get("roughness", 0.5f),
                                   .emission = entry.Get("emission", Colors::Black)});
    }
    // Each material's part, and a coarser copy of it that casts its shadow.
    std::vector<Mesh> meshes(model.materials.size()), casters(model.materials.size());
    for (const Entry& shape : prop["shapes"].Items()) {
        const auto material = materials.find(shape.Get<std::string>("material"));
        if (material == materials.end()) shape["material"].Fail("is not one of the materials");
        // Both lists are indexed by material, which keeps each shadow mesh paired with its visible
        // one.
        Append(meshes[material->second], BuildShape(shape));
        Append(casters[material->second], BuildShape(shape, CasterDetail));
    }
    model.nodes.push_back({.name = name});
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        // A material that no shape uses gets no node or mesh but stays in the list, so the other
        // indices remain right.
        if (meshes[m].indices.empty()) continue;
        meshes[m].material = casters[m].material = static_cast<int>(m);
        // Meshes go in by pairs: the first part has mesh 0 and shadow 1, the next 2 and 3, with
        // unused materials leaving no gap.
        const int mesh = static_cast<int>(model.meshes.size());
        model.nodes.push_back(
            {.name = model.materials[m].name, .parent = 0, .mesh = mesh, .shadowMesh = mesh + 1});
        model.meshes.push_back(std::move(meshes[m]));
        model.meshes.push_back(std::move(casters[m]));
    }
    if (model.meshes.empty()) prop["shapes"].Fail("makes no triangles");
    return model;
}

int AttachProp(Model& model, const Model& prop, int parent, const Vec3& position,
               const Quat& rotation) {
    // The three sizes must be read before anything is added, as they are the offsets for the
    // prop's indices.
    const int firstNode = static_cast<int>(model.nodes.size());
    const int firstMesh = static_cast<int>(model.meshes.size());
    const int firstMaterial = static_cast<int>(model.materials.size());
    model.materials.insert(model.materials.end(), prop.materials.begin(), prop.materials.end());
    // Works on copies, so the same prop can be attached again.
    for (Mesh mesh : prop.meshes) {
        mesh.material += firstMaterial;
        model.meshes.push_back(std::move(mesh));
    }
    for (Node node : prop.nodes) {
        // Added to a model of 20 nodes, the prop's root takes `parent`, and a child of the prop's
        // node 0 gets parent 20.
        node.parent = node.parent < 0 ? parent : node.parent + firstNode;
        // A negative index means no mesh and has to stay negative.
        if (node.mesh >= 0) node.mesh += firstMesh;
        if (node.shadowMesh >= 0) node.shadowMesh += firstMesh;
        model.nodes.push_back(std::move(node));
    }
    // Taken after the loop, because adding nodes can move the whole list. The prop's node 0 must
    // be its root, whose own placement is replaced here.
    Node& root = model.nodes[firstNode];
    root.position = position;
    root.rotation = rotation;
    return firstNode;
}

}  // namespace veil::bake
