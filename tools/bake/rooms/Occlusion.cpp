/*
 * Darkens each vertex by how much nearby geometry closes in on it, and stores the result in its
 * mesh's shade. One dome of directions is made up front and shared by worker threads, which take
 * nodes off an atomic counter. For each vertex the dome is turned onto the normal, and the rays'
 * hits are averaged. Positions and normals go into the model's space first, where the rays are
 * traced.
 */
#include "bake/rooms/Occlusion.h"

#include <atomic>
#include <thread>

namespace veil::bake {
namespace {

/// Lifts a ray off its own surface.
constexpr float Lift = 0.03f;

/// Directions about +z, spread evenly and denser toward it, as light from a dome falls.
std::vector<Vec3> Dome(int count) {
    // The height over the disc, sqrt(1 - r * r), gives the even spread its lean toward +z: of 32
    // rays the first has r = 0.125 and z = 0.99, the last r = 0.99 and z = 0.125. Shade can
    // therefore take a plain average with no cosine weight.
    std::vector<Vec3> directions;
    const float golden = Pi * (3.0f - std::sqrt(5.0f));
    for (int i = 0; i < count; ++i) {
        const float r = std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(count));
        const float angle = golden * static_cast<float>(i);
        directions.emplace_back(r * std::cos(angle), r * std::sin(angle), std::sqrt(1 - r * r));
    }
    return directions;
}

/// Turns +z onto `normal`.
glm::mat3 Frame(const Vec3& normal) {
    // A side vector parallel to the normal would give a zero cross product, so floors and ceilings
    // use Right.
    const Vec3 side = std::abs(normal.y) < 0.9f ? Axis::Up : Axis::Right;
    const Vec3 u = Normalized(Cross(side, normal));
    return {u, Cross(normal, u), normal};
}

float Shade(const Tracer& tracer, const Vec3& point, const Vec3& normal,
            const std::vector<Vec3>& dome, const OcclusionSettings& settings) {
    const glm::mat3 frame = Frame(normal);
    float shadow = 0.0f;
    for (const Vec3& d : dome) {
        const Ray ray{point + normal * Lift, frame * d};
        // A hit counts for more the nearer it is: at distance 3 with reach 12 it adds 0.75, at the
        // very end of the reach nothing.
        if (const auto hit = tracer.Nearest(ray, settings.reach)) {
            shadow += 1.0f - hit->distance / settings.reach;
        }
    }
    return 1.0f - settings.strength * shadow / static_cast<float>(dome.size());
}

}  // namespace

void BakeOcclusion(Model& model, const Tracer& tracer, const OcclusionSettings& settings) {
    const std::vector<Vec3> dome = Dome(settings.rays);
    std::atomic<int> next = 0;
    const auto work = [&] {
        for (int node = next++; node < std::ssize(model.nodes); node = next++) {
            if (model.nodes[node].mesh < 0) continue;
            Mesh& mesh = model.meshes[model.nodes[node].mesh];
            const Mat4 matrix = model.ModelMatrix(node);
            // The inverse transpose keeps normals square to their surface when a node is scaled
            // unevenly.
            const glm::mat3 turnNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
            mesh.shade.resize(mesh.positions.size());
            for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
                mesh.shade[i] = Shade(tracer, TransformPoint(matrix, mesh.positions[i]),
                                      Normalized(turnNormals * mesh.normals[i]), dome, settings);
            }
        }
    };
    // hardware_concurrency may return 0, and at least one helper must run, since this thread only
    // waits.
    std::vector<std::thread> helpers(std::max(1u, std::thread::hardware_concurrency()));
    for (std::thread& helper : helpers) helper = std::thread(work);
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace veil::bake
