// A small baked figure for the loader's tests: a skinned strip on two bones with a coarser one that
// casts its shadow, a textured material, a solid tagged box, a hidden node and a clip.
#pragma once

#include "bake/model/GlbWriter.h"
#include "engine/core/Files.h"

namespace veil::test {

inline bake::Model SmallFigure() {
    bake::Model model;
    auto picture = std::make_shared<Picture>(2, 2);
    picture->At(0, 0) = {200, 30, 40, 255};
    picture->At(1, 1) = {10, 220, 90, 255};
    model.materials.push_back({.name = "Skin",
                               .color = {0.8f, 0.6f, 0.4f, 1},
                               .texture = picture,
                               .metallic = 0.25f,
                               .roughness = 0.7f,
                               .emission = {0.1f, 0.2f, 0.3f, 1}});
    model.materials.push_back({.name = "Stone", .color = {0.3f, 0.35f, 0.4f, 1}});

    // A strip up the y axis, its lower half on the hips and its upper half on the spine.
    bake::Mesh body;
    body.positions = {{-1, 0, 0.5f}, {1, 0, 0.5f}, {-1, 2, 0.2f},
                      {1, 2, 0.2f},  {-1, 4, 0},   {1, 4, 0}};
    body.normals.assign(6, {0, 0, -1});
    body.uvs = {{0, 0}, {1, 0}, {0, 0.5f}, {1, 0.5f}, {0, 1}, {1, 1}};
    body.indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    body.shade = {1, 1, 0.5f, 0.5f, 0.25f, 0.25f};
    body.joints = {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 1, 0, 0},
                   {0, 1, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    body.weights = {{1, 0, 0, 0},       {1, 0, 0, 0}, {0.5f, 0.5f, 0, 0},
                    {0.5f, 0.5f, 0, 0}, {1, 0, 0, 0}, {1, 0, 0, 0}};
    body.material = 0;
    model.meshes.push_back(body);

    bake::Mesh box;
    box.positions = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
    box.normals.assign(3, {0, 1, 0});
    box.uvs = {{0, 0}, {1, 0}, {0, 1}};
    box.indices = {0, 2, 1};
    box.material = 1;
    model.meshes.push_back(box);

    // The strip's outline in two triangles, on the same bones, to cast its shadow and to stand in
    // for it far away.
    bake::Mesh caster;
    caster.positions = {{-1, 0, 0.5f}, {1, 0, 0.5f}, {-1, 4, 0}, {1, 4, 0}};
    caster.normals.assign(4, {0, 0, -1});
    caster.uvs.assign(4, {0, 0});
    caster.indices = {0, 2, 1, 1, 2, 3};
    caster.joints.assign(4, {0, 0, 0, 0});
    caster.joints[2] = caster.joints[3] = {1, 0, 0, 0};
    caster.weights.assign(4, {1, 0, 0, 0});
    model.meshes.push_back(caster);

    model.nodes = {
        {.name = "mixamorig:Hips", .position = {0.5f, 1, -2}, .rotation = FromEuler({0, 30, 0})},
        {.name = "mixamorig:Spine",
         .parent = 0,
         .position = {0, 2, 0.25f},
         .rotation = FromEuler({10, -20, 5}),
         .scale = {1, 1.5f, 1}},
        {.name = "Body", .mesh = 0, .shadowMesh = 2, .coarseMesh = 2, .middleMesh = 2},
        {.name = "Floor",
         .position = {3, -8, 1},
         .mesh = 1,
         .tag = "Ground",
         .collider = true,
         .frontPlane = Vec4(0.6f, 0, -0.8f, 1.5f),
         .encloses = Bounds{{-1, 0, -2}, {4, 5, 3}}},
        {.name = "gun", .parent = 1, .position = {0, 1, 0}, .active = false},
    };
    model.joints = {0, 1};
    model.clips.push_back({.name = "Wave",
                           .tracks = {{.node = 1,
                                       .times = {0, 0.5f, 1},
                                       .positions = {{0, 2, 0.25f}, {1, 2, 0.25f}, {0, 2, 0.25f}},
                                       .rotations = {FromEuler({0, 0, 0}), FromEuler({0, 0, 40}),
                                                     FromEuler({0, 0, 0})}}}});
    return model;
}

/// The file bytes of a baked model.
inline std::string Baked(const bake::Model& model, const std::filesystem::path& file) {
    bake::WriteGlb(model, file);
    return ReadFile(file).value();
}

}  // namespace veil::test
