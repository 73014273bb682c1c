/*
 * Poses a copy of a model by moving its nodes along a clip's tracks and then bending its bound
 * meshes to match. The tracks must come first, since each joint's move compares its posed matrix
 * with the one at rest.
 */
#include "bake/portrait/Posing.h"

#include <algorithm>
#include <optional>

namespace veil::bake {
namespace {

void Apply(const Track& track, float seconds, Node& node) {
    const auto& times = track.times;
    // Counts the keys at or before `seconds`, so times must ascend. With keys at 0, 1 and 3,
    // second 2 blends key 1 into key 2 with t = 0.5. Outside the keys `from` equals `to`, which
    // holds the end value.
    const std::size_t passed = std::ranges::upper_bound(times, seconds) - times.begin();
    const std::size_t from = passed == 0 ? 0 : passed - 1;
    const std::size_t to = std::min(passed, times.size() - 1);
    const float t = from == to ? 0.0f : (seconds - times[from]) / (times[to] - times[from]);
    if (!track.positions.empty()) {
        node.position = Lerp(track.positions[from], track.positions[to], t);
    }
    if (!track.rotations.empty()) {
        node.rotation = Slerp(track.rotations[from], track.rotations[to], t);
    }
}

void Bend(Mesh& mesh, const std::vector<Mat4>& jointMoves) {
    for (std::size_t i = 0; i < mesh.joints.size(); ++i) {
        Mat4 move(0.0f);
        for (int k = 0; k < 4; ++k) move += jointMoves[mesh.joints[i][k]] * mesh.weights[i][k];
        mesh.positions[i] = TransformPoint(move, mesh.positions[i]);
        if (!mesh.normals.empty()) {
            mesh.normals[i] = Normalized(TransformVector(move, mesh.normals[i]));
        }
    }
    // Unbound, so posing the result again cannot bend it twice.
    mesh.joints.clear();
    mesh.weights.clear();
}

}  // namespace

Model Posed(const Model& model, const Clip& clip, float seconds) {
    Model posed{.nodes = model.nodes, .meshes = model.meshes, .materials = model.materials};
    for (const Track& track : clip.tracks) Apply(track, seconds, posed.nodes[track.node]);

    std::vector<Mat4> jointMoves;
    for (const int joint : model.joints) {
        // Undoes the rest pose, then applies the new one; an unmoved joint leaves its vertices
        // alone. Vertices refer to joints by their place in this list.
        jointMoves.push_back(posed.ModelMatrix(joint) * glm::inverse(model.ModelMatrix(joint)));
    }
    for (Mesh& mesh : posed.meshes) Bend(mesh, jointMoves);
    return posed;
}

Bounds ModelBounds(const Model& model) {
    std::optional<Bounds> bounds;
    for (int node = 0; node < std::ssize(model.nodes); ++node) {
        if (model.nodes[node].mesh < 0) continue;
        const Mat4 matrix = model.ModelMatrix(node);
        for (const Vec3& position : model.meshes[model.nodes[node].mesh].positions) {
            const Vec3 point = TransformPoint(matrix, position);
            if (!bounds) bounds = Bounds::Around(point);
            bounds->Enclose(point);
        }
    }
    return bounds.value_or(Bounds{});
}

}  // namespace veil::bake
