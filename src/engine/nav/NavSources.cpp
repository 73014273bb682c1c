// The triangles that a bake reads from the scene's colliders.
#include "engine/nav/Navigation.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// A box in local units, turned into the world by `matrix`, faces outward.
NavSource BoxTriangles(const Mat4& matrix, const Vec3& center, const Vec3& size) {
    NavSource source;
    // The absolute size keeps the corner numbering valid for negative sizes, since the face table
    // relies on bit 1 being the +x side.
    const Bounds box = Bounds::Around(center, glm::abs(size));
    for (int i = 0; i < 8; ++i) source.vertices.push_back(TransformPoint(matrix, box.Corner(i)));
    // Corners are numbered by bits: 1 = +x, 2 = +y, 4 = +z. Each face's corners go round so that
    // Cross(b - a, c - a) points out of the box.
    static constexpr int Faces[6][4] = {
        {0, 4, 6, 2},  // -x
        {1, 3, 7, 5},  // +x
        {0, 1, 5, 4},  // -y
        {2, 6, 7, 3},  // +y
        {0, 2, 3, 1},  // -z
        {4, 5, 7, 6},  // +z
    };
    for (const auto& face : Faces) {
        // Splits the face along its first diagonal: {0, 4, 6, 2} becomes 0, 4, 6 and 0, 6, 2, with
        // the same winding.
        source.indices.insert(source.indices.end(), {face[0], face[1], face[2]});
        source.indices.insert(source.indices.end(), {face[0], face[2], face[3]});
    }
    // A negative determinant means the matrix mirrors, which turns the faces inside out. Swapping
    // two corners of each triangle points them outward again; Build needs this because only upward
    // faces count as floor.
    if (glm::determinant(glm::mat3(matrix)) < 0) {
        for (std::size_t i = 0; i < source.indices.size(); i += 3) {
            std::swap(source.indices[i + 1], source.indices[i + 2]);
        }
    }
    return source;
}

NavSource MeshTriangles(const Mat4& matrix, const Geometry& mesh) {
    NavSource source;
    source.vertices.reserve(mesh.positions.size());
    for (const Vec3& p : mesh.positions) source.vertices.push_back(TransformPoint(matrix, p));
    // Mirroring is undone as for boxes, here by exchanging b and c while copying.
    const bool mirrored = glm::determinant(glm::mat3(matrix)) < 0;
    source.indices.reserve(mesh.indices.size());
    // Stepping while i + 2 is in range leaves out an incomplete triangle at the end.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        // Build gives up the whole bake on one index out of range, so such a triangle is dropped
        // here. The test runs before the indices are narrowed to int.
        if (std::max({a, b, c}) >= mesh.positions.size()) continue;
        source.indices.insert(source.indices.end(),
                              {int(a), int(mirrored ? c : b), int(mirrored ? b : c)});
    }
    return source;
}

/// The collider's shape as triangles; rounded shapes are taken as their boxes.
NavSource Triangles(const Collider& collider) {
    const Mat4& matrix = collider.Owner().WorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return BoxTriangles(matrix, box->center(), box->size());
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&collider)) {
        return BoxTriangles(matrix, sphere->center(), Vec3(sphere->radius() * 2));
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&collider)) {
        Vec3 size(capsule->radius() * 2);
        // The height includes the round caps, so it cannot be less than the diameter. Radius 0.5,
        // height 2 and direction 1 give a box of 1 x 2 x 1; height 0.6 would give 1 x 1 x 1.
        size[capsule->direction()] = std::max(capsule->height(), capsule->radius() * 2);
        return BoxTriangles(matrix, capsule->center(), size);
    }
    // A mesh collider without a mesh falls through to the empty result, as does a collider of
    // another kind, and Collect then adds no source for it.
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider); mesh && mesh->mesh()) {
        return MeshTriangles(matrix, *mesh->mesh());
    }
    return {};
}

void Collect(Object& root, std::vector<NavSource>& sources) {
    std::vector<Collider*> colliders;
    root.ForEach(Include::ActiveOnly, [&](Object& object) {
        // The list is reused from object to object, so it is emptied before the next one fills it.
        colliders.clear();
        object.Collect(colliders);
        for (const Collider* collider : colliders) {
            // Characters walk the mesh; they are not part of it.
            if (!collider->Enabled() || collider->isTrigger ||
                dynamic_cast<const CharacterController*>(collider)) {
                continue;
            }
            NavSource source = Triangles(*collider);
            if (!source.indices.empty()) sources.push_back(std::move(source));
        }
    });
}

}  // namespace

// Gathers from the given object down, or from all roots of the current world when root is null.
// The vertices come out in world space either way.
std::vector<NavSource> Navigation::CollectSources(Object* root) {
    std::vector<NavSource> sources;
    if (root) {
        Collect(*root, sources);
    } else {
        const std::vector<Object*> roots = World::Current().Roots();
        for (Object* top : roots) Collect(*top, sources);
    }
    return sources;
}

Bounds Navigation::SourceBounds(std::span<const NavSource> sources) {
    bool first = true;
    Bounds bounds;
    for (const NavSource& source : sources) {
        for (const Vec3& v : source.vertices) {
            // The first vertex starts the box, so the default Bounds does not pull it towards its
            // own position. Without vertices that default is returned.
            if (first) bounds = Bounds::Around(v), first = false;
            bounds.Enclose(v);
        }
    }
    return bounds;
}

}  // namespace veil
