#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/scene/System.h"

namespace veil {

class Object;

/// Who walks the mesh, and how finely it is built. Sizes are world units.
struct NavBuildSettings {
    float agentRadius = 2.5f;
    float agentHeight = 12.0f;
    float agentClimb = 4.0f;              ///< Tallest step.
    float agentMaxSlope = 45.0f;          ///< Degrees.
    float cellSize = 0;                   ///< Across; 0 takes a third of the radius.
    float cellHeight = 0;                 ///< Up; 0 takes half the cell size.
    float minRegionArea = 8;              ///< Cells; islands smaller than this square are dropped.
    float mergeRegionArea = 20;           ///< Cells; regions smaller than this square are merged.
    float maxEdgeLength = 12;             ///< Longest outline edge.
    float maxSimplificationError = 1.3f;  ///< Cells.
};

/// One collider's triangles in world space, as the bake reads them.
struct NavSource {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

/// A baked mesh, ready to be added to the navigation. Opaque.
class NavMeshData;
/// Names one added mesh; never reused. 0 is none.
using NavInstance = std::uint64_t;

/// A point on the mesh.
struct NavHit {
    Vec3 position;
    Vec3 normal{0, 1, 0};
    float distance = 0;  ///< From the point asked about.
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

/// A way over the mesh: its turning points from start to end. A partial path ends at the reachable
/// point nearest the goal.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;

    void Clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
};

/// The whole mesh as triangles.
struct NavTriangulation {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

/// Walkable surfaces baked from colliders at run time, and the queries on them. Every query runs
/// over all added meshes. Main thread only.
class Navigation : public System {
public:
    Navigation();
    ~Navigation() override;

    /// The triangles of every active, enabled, non-trigger collider under `root` (the whole scene
    /// when null), on any layer.
    static std::vector<NavSource> CollectSources(Object* root = nullptr);
    /// The box around all the sources.
    static Bounds SourceBounds(std::span<const NavSource> sources);
    /// Builds a mesh from the sources that lie within `bounds`; none when nothing is walkable.
    static std::shared_ptr<NavMeshData> Build(const NavBuildSettings& settings,
                                              std::span<const NavSource> sources,
                                              const Bounds& bounds);

    /// Makes a mesh part of the navigation; 0 for none.
    NavInstance Add(std::shared_ptr<const NavMeshData> data);
    /// Harmless for 0 and for one already removed.
    void Remove(NavInstance instance);
    bool Contains(NavInstance instance) const;
    void RemoveAllData();
    /// Collects, builds and adds in one call, over the sources' own bounds; 0 when nothing is
    /// walkable.
    NavInstance Bake(const NavBuildSettings& settings, Object* root = nullptr);

    /// The nearest point on the mesh within `maxDistance` of `point`.
    bool SamplePosition(const Vec3& point, float maxDistance, NavHit& hit) const;
    /// The way from the mesh point nearest `from` to the one nearest `to`. False, with an
    /// invalid path, when either end is off the mesh.
    bool CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) const;
    /// Walks the mesh from `from` toward `to`; true, with the point where it stops, when an edge
    /// of the mesh is in the way.
    bool Raycast(const Vec3& from, const Vec3& to, NavHit& hit) const;
    NavTriangulation Triangulate() const;

private:
    struct Instance;
    std::vector<std::unique_ptr<Instance>> _instances;
    NavInstance _lastId = 0;
};

}  // namespace veil
