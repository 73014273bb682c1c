#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/PhysicsScene.h"
#include "engine/scene/World.h"

namespace veil {

/// A static mesh's tree, shared by the shapes made from it at any scale.
struct MeshCollider::Tree {
    std::shared_ptr<const Geometry> geometry;
    std::uint64_t fingerprint = 0;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

namespace {

/// What the tree was built from, so that a mesh changed in place is not mistaken for the old one.
std::uint64_t Fingerprint(const Geometry& mesh) {
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&](const void* data, std::size_t bytes) {
        const auto* words = static_cast<const std::uint32_t*>(data);
        for (std::size_t i = 0; i < bytes / 4; ++i) hash = (hash ^ words[i]) * 1099511628211ull;
    };
    mix(mesh.positions.data(), mesh.positions.size() * sizeof(Vec3));
    mix(mesh.indices.data(), mesh.indices.size() * sizeof(std::uint32_t));
    return hash ^ mesh.positions.size() ^ (mesh.indices.size() << 32);
}

}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const Geometry> mesh) {
    _mesh = std::move(mesh);
    _tree.reset();
    ShapeChanged();
}

void MeshCollider::SetDynamicMesh(bool dynamic) {
    if (dynamic == _dynamic) return;
    // Moving between the tree and the ray-only list is a fresh start in the world.
    const bool running = Running();
    if (running) OnDisable();
    _dynamic = dynamic;
    _tree.reset();
    if (running) OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const Vec3& scale) const {
    if (_dynamic || !_mesh || _mesh->TriangleCount() == 0 || _mesh->positions.empty()) {
        return nullptr;
    }
    const std::size_t vertexCount = _mesh->positions.size();
    for (std::uint32_t index : _mesh->indices) {
        if (index >= vertexCount) return nullptr;  // a damaged mesh collides with nothing
    }
    if (!_tree || _tree->geometry != _mesh) _tree = SharedTree(_mesh);
    // The tree cannot take a mirroring scale; a mirrored mesh collides as its unmirrored twin.
    const Vec3 s = glm::max(glm::abs(scale), Vec3(1e-6f));
    return std::make_unique<btScaledBvhTriangleMeshShape>(_tree->shape.get(), ToBt(s));
}

std::shared_ptr<MeshCollider::Tree> MeshCollider::SharedTree(
    const std::shared_ptr<const Geometry>& mesh) {
    // Trees by geometry, so that every copy of a room shares one tree a mesh. The keys are weak,
    // so a geometry's address is never mistaken for a later one's. Main thread only.
    static std::map<std::weak_ptr<const Geometry>, std::weak_ptr<Tree>, std::owner_less<>> trees;
    const std::uint64_t fingerprint = Fingerprint(*mesh);
    if (const auto known = trees.find(mesh); known != trees.end()) {
        if (auto tree = known->second.lock(); tree && tree->fingerprint == fingerprint) return tree;
    }
    std::erase_if(trees, [](const auto& entry) { return entry.second.expired(); });
    auto tree = std::make_shared<Tree>();
    tree->geometry = mesh;
    tree->fingerprint = fingerprint;
    btIndexedMesh part;
    part.m_numTriangles = int(mesh->TriangleCount());
    // Bullet only reads through these pointers.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = int(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    tree->triangles = std::make_unique<btTriangleIndexVertexArray>();
    tree->triangles->addIndexedMesh(part, PHY_INTEGER);
    tree->shape = std::make_unique<btBvhTriangleMeshShape>(tree->triangles.get(), true);
    tree->shape->setMargin(0.01f);
    trees[mesh] = tree;
    return tree;
}

Vec2 MeshCollider::TextureCoordAt(int triangleIndex, const Vec3& worldPoint) const {
    if (!_mesh || triangleIndex < 0 || std::size_t(triangleIndex) >= _mesh->TriangleCount()) {
        return {};
    }
    const Geometry& mesh = *_mesh;
    const std::uint32_t* corner = &mesh.indices[std::size_t(triangleIndex) * 3];
    if (mesh.uvs.size() != mesh.positions.size() || corner[0] >= mesh.uvs.size() ||
        corner[1] >= mesh.uvs.size() || corner[2] >= mesh.uvs.size()) {
        return {};
    }
    const Vec3 p = Owner().ToLocal(worldPoint);
    const Vec3 a = mesh.positions[corner[0]], b = mesh.positions[corner[1]],
               c = mesh.positions[corner[2]];
    // Barycentric weights of the point in the triangle's plane.
    const Vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d00 = Dot(ab, ab), d01 = Dot(ab, ac), d11 = Dot(ac, ac);
    const float d20 = Dot(ap, ab), d21 = Dot(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    if (std::abs(denominator) < 1e-20f) return mesh.uvs[corner[0]];
    const float v = (d11 * d20 - d01 * d21) / denominator;
    const float w = (d00 * d21 - d01 * d20) / denominator;
    const float u = 1.0f - v - w;
    return mesh.uvs[corner[0]] * u + mesh.uvs[corner[1]] * v + mesh.uvs[corner[2]] * w;
}

void MeshCollider::CopyTo(Object& copy) const {
    auto& mesh = copy.Add<MeshCollider>();
    mesh.isTrigger = isTrigger;
    mesh.SetDynamicMesh(_dynamic);
    mesh.SetMesh(_mesh);
    mesh.SetEnabled(Enabled());
}

}  // namespace veil
