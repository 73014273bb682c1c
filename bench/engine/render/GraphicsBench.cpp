// What gathering a frame costs, and what a skinned body's bounds cost when its pose changes.
#include <benchmark/benchmark.h>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// A room's worth of furniture round a camera, half of it out of view, under a shadowing sun.
void CollectFrame(benchmark::State& state) {
    World world;
    Object& eye = Object::Create("Camera");
    eye.Add<Camera>();
    Object& sun = Object::Create("Sun");
    sun.SetLocalRotation(FromEuler({50, 30, 0}));
    sun.Add<Light>().shadows = Light::Shadows::Soft;
    auto mesh = std::make_shared<Mesh>(Primitives::Cube());
    auto material = std::make_shared<Material>("Wood");
    Random random(7);
    for (int i = 0; i < state.range(0); ++i) {
        Object& piece = Object::Create("Piece");
        piece.SetPosition({random.Range(-80, 80), random.Range(-8, 40), random.Range(-65, 65)});
        piece.Add<MeshRenderer>(mesh, material);
    }
    Graphics& graphics = world.Use<Graphics>();
    for (auto _ : state) benchmark::DoNotOptimize(graphics.Collect().views.size());
}
BENCHMARK(CollectFrame)->Arg(150)->Arg(600);

/// A body of about 6,000 vertices on 20 bones, one bone turning a little each time.
void SkinnedBoundsAfterAMove(benchmark::State& state) {
    World world;
    Object& root = Object::Create("Figure");
    std::vector<Ref<Object>> bones;
    Object* parent = &root;
    for (int i = 0; i < 20; ++i) {
        parent = &Object::Create("Bone", parent);
        parent->SetLocalPosition({0, 0.7f, 0});
        bones.emplace_back(parent);
    }
    auto mesh = std::make_shared<Mesh>(Primitives::Cylinder(2.2f, 14, 64, 90));
    for (const Vec3& p : mesh->GetGeometry().positions) {
        const auto bone =
            static_cast<std::uint16_t>(Clamp(static_cast<int>((p.y + 7) / 0.7f), 0, 19));
        mesh->skin.joints.emplace_back(bone, std::min<std::uint16_t>(bone + 1, 19), 0, 0);
        mesh->skin.weights.emplace_back(0.7f, 0.3f, 0, 0);
    }
    mesh->skin.bindPoses.assign(20, Mat4(1));
    mesh->Apply();
    auto& renderer = root.Add<SkinnedMeshRenderer>();
    renderer.mesh = mesh;
    renderer.bones = bones;
    float angle = 0;
    for (auto _ : state) {
        bones[10]->SetLocalRotation(FromEuler({0, 0, angle += 0.1f}));
        benchmark::DoNotOptimize(renderer.WorldBounds());
    }
    state.counters["vertices"] = static_cast<double>(mesh->VertexCount());
}
BENCHMARK(SkinnedBoundsAfterAMove);

}  // namespace
}  // namespace veil
