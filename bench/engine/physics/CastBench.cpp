// Casts and bakes in a room of the game's size: 160 by 130, 60 high, with furniture.
#include <benchmark/benchmark.h>

#include "engine/nav/Navigation.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

/// A box's surface cut into `cuts` by `cuts` quads a face, facing out (or in, for a shell).
std::shared_ptr<Geometry> Block(const Vec3& size, int cuts, bool inward) {
    // Faces share no vertices, so each has its own (cuts + 1) squared grid. With 24 cuts that
    // makes 3,750 vertices and 6,912 triangles.
    auto block = std::make_shared<Geometry>();
    const Vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.0f, 1.0f}) {
            // Taking the next two axes in cyclic order makes u cross v point along +axis for all
            // three axes, which the winding below depends on.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            const auto base = std::uint32_t(block->positions.size());
            for (int i = 0; i <= cuts; ++i) {
                for (int j = 0; j <= cuts; ++j) {
                    Vec3 p;
                    p[axis] = side * half[axis];
                    // Maps 0 to cuts onto -1 to 1 before scaling: with 6 cuts, i = 3 lands on the
                    // middle of the face.
                    p[u] = (float(i) / float(cuts) * 2 - 1) * half[u];
                    p[v] = (float(j) / float(cuts) * 2 - 1) * half[v];
                    block->positions.push_back(p);
                    block->uvs.emplace_back(float(i) / float(cuts), float(j) / float(cuts));
                }
            }
            // The order a, b, c faces along +axis. An outward box keeps it on the positive side
            // and flips it on the negative one; an inward shell does the opposite.
            const bool flip = (side > 0) == inward;
            for (int i = 0; i < cuts; ++i) {
                for (int j = 0; j < cuts; ++j) {
                    const std::uint32_t a = base + std::uint32_t(i * (cuts + 1) + j);
                    const std::uint32_t b = a + std::uint32_t(cuts + 1), c = b + 1, d = a + 1;
                    if (flip) {
                        block->indices.insert(block->indices.end(), {a, d, c, a, c, b});
                    } else {
                        block->indices.insert(block->indices.end(), {a, b, c, a, c, d});
                    }
                }
            }
        }
    }
    return block;
}

/// The room: a shell facing in, and 48 pieces of furniture on its floor.
struct Room {
    // The world must stay the first member: members are initialised in the order they are
    // declared, and both the physics and the root object need it.
    World world;
    Physics& physics = world.Use<Physics>();
    Object& root = Object::Create("Room");

    Room() {
        Object& shell = Object::Create("Walls_1", &root);
        shell.SetPosition({0, 22, 0});
        shell.Add<MeshCollider>().SetMesh(Block({160, 60, 130}, 24, true));
        // The fixed seed gives every benchmark the same furniture. The draws sit in braces, which
        // evaluate from left to right; moved into a plain call's arguments, their order could vary
        // between compilers.
        Random random(3);
        for (int i = 0; i < 48; ++i) {
            const Vec3 size{random.Range(3, 18), random.Range(3, 14), random.Range(3, 18)};
            Object& piece = Object::Create("Piece", &root);
            // The shell is 60 high round y = 22, so its floor is at -8, and a piece 10 high is
            // centred at -3 to stand on it. The widest piece reaches x = 79 and z = 64, just
            // inside the walls at 80 and 65.
            piece.SetPosition({random.Range(-70, 70), -8 + size.y / 2, random.Range(-55, 55)});
            piece.Add<MeshCollider>().SetMesh(Block(size, 6, false));
        }
    }
};

void RaycastAllAcrossTheRoom(benchmark::State& state) {
    Room room;
    std::vector<RayHit> hits;
    // Room for the 16 hits passed as the last argument below, so the vector need not grow while
    // timed.
    hits.reserve(16);
    Random random(5);
    for (auto _ : state) {
        const float yaw = random.Range(0, 360);
        // Only the yaw varies, so rays run level. 400 units exceed the room's diagonal of about
        // 206, so every ray can reach a wall.
        const Ray ray{{random.Range(-60, 60), random.Range(-6, 10), random.Range(-50, 50)},
                      FromEuler({0, yaw, 0}) * Axis::Forward};
        benchmark::DoNotOptimize(
            room.physics.RaycastAll(ray, 400, Layers::DefaultRaycast, hits, Triggers::Hit, 16));
    }
}
BENCHMARK(RaycastAllAcrossTheRoom);

void RayAgainstAChangingMesh(benchmark::State& state) {
    World world;
    Physics& physics = world.Use<Physics>();
    Object& body = Object::Create("Body");
    auto& mesh = body.Add<MeshCollider>();
    mesh.SetDynamicMesh(true);
    mesh.SetMesh(Block({4, 14, 3}, 18, false));  // about 3,900 triangles
    RayHit hit;
    for (auto _ : state) {
        // The ray starts at z = -20 and meets the front face at z = -1.5, 18.5 units on.
        benchmark::DoNotOptimize(physics.Raycast({{0, 0, -20}, Axis::Forward}, 100, hit));
    }
    state.counters["triangles"] = double(mesh.mesh()->TriangleCount());
}
BENCHMARK(RayAgainstAChangingMesh)->Unit(benchmark::kMicrosecond);

/// Colliders for a fresh copy of a room that is already in use, as each round makes one.
void CollideWithAnotherRoom(benchmark::State& state) {
    Room first;
    RayHit hit;
    // One cast before timing, so that any work the room puts off until its first query is not
    // charged to the copies.
    first.physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit);
    std::vector<std::shared_ptr<const Geometry>> meshes;
    // The copies share these geometries by pointer, so the loop pays for colliders and not for
    // copying vertices. The list holds the walls and all 48 pieces.
    for (Object* piece : first.root.Children()) {
        meshes.push_back(piece->Get<MeshCollider>()->mesh());
    }
    for (auto _ : state) {
        Object& copy = Object::Create("Copy");
        for (const auto& mesh : meshes)
            Object::Create("Piece", &copy).Add<MeshCollider>().SetMesh(mesh);
        // Casting inside the timed part includes whatever the physics leaves undone until a query
        // comes.
        benchmark::DoNotOptimize(first.physics.Raycast({{0, 0, 0}, Axis::Forward}, 100, hit));
        state.PauseTiming();
        // Each copy is removed, untimed, before the next is made; otherwise the scene would grow
        // with every pass.
        copy.DestroyNow();
        first.world.Step(0);
        state.ResumeTiming();
    }
}
BENCHMARK(CollideWithAnotherRoom)->Unit(benchmark::kMillisecond);

void BakeTheRoom(benchmark::State& state) {
    Room room;
    Navigation& navigation = room.world.Use<Navigation>();
    // Gathered once before the loop, so only Build is timed.
    const std::vector<NavSource> sources = Navigation::CollectSources(&room.root);
    const Bounds bounds = Navigation::SourceBounds(sources).Grown(12);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Navigation::Build({}, sources, bounds));
    }
    (void)navigation;
}
BENCHMARK(BakeTheRoom)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veil
