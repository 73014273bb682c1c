/*
 * Bakes walkable meshes from triangles with Recast and answers position, path and ray queries on
 * them with Detour. Build turns triangles into a block of tile bytes, and Add makes an instance of
 * it with its own mesh and query, known by an id where 0 means failure. Bake chains the two behind
 * CollectSources. The queries walk the list of instances and first snap their start to a polygon
 * through Nearest, so a point too far from a mesh finds nothing there.
 */
#include "engine/nav/Navigation.h"

#include <cfloat>
#include <cstring>

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include "engine/core/Log.h"

namespace veil {

namespace {

// Caps both the polygons and the corners of a path, and sizes the arrays that the queries keep on
// the stack.
constexpr int MaxPathPolys = 1024;
// The pool of search nodes for each query. A search that runs out returns the way to the closest
// polygon it reached, which CalculatePath reports as partial.
constexpr int MaxQueryNodes = 4096;
// Build sets this flag on walkable polygons and Add's filter asks for it. The two must agree, or
// the queries find no polygon.
constexpr unsigned short WalkFlag = 1;

/// Recast's context, quiet: a failed step is reported by the caller.
class QuietContext : public rcContext {
public:
    // False switches off the logging and timing of the base class.
    QuietContext() : rcContext(false) {}
};

// Ties a library type to its own free function, so that any early return in Build releases what
// the earlier steps allocated.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, Deleter<rcHeightfield, rcFreeHeightField>>;
using CompactPtr =
    std::unique_ptr<rcCompactHeightfield, Deleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContoursPtr = std::unique_ptr<rcContourSet, Deleter<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, Deleter<rcPolyMesh, rcFreePolyMesh>>;
using DetailPtr =
    std::unique_ptr<rcPolyMeshDetail, Deleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;
using NavMeshPtr = std::unique_ptr<dtNavMesh, Deleter<dtNavMesh, dtFreeNavMesh>>;
using QueryPtr = std::unique_ptr<dtNavMeshQuery, Deleter<dtNavMeshQuery, dtFreeNavMeshQuery>>;

// Passes a vector to the C-style interfaces, relying on x, y and z lying next to each other.
const float* Raw(const Vec3& v) { return &v.x; }

}  // namespace

/// Detour's tile data, as built, with the sizes that queries search with.
class NavMeshData {
public:
    std::vector<unsigned char> bytes;
    Vec3 searchExtents;  ///< How far the ends of a path may be from the mesh, each way.
};

// One mesh in use. The query points into the mesh, so it is declared after it and destroyed before
// it. The shared data stays for its search extents.
struct Navigation::Instance {
    NavInstance id = 0;
    std::shared_ptr<const NavMeshData> data;
    NavMeshPtr mesh;
    QueryPtr query;
    dtQueryFilter filter;
};

// Constructor and destructor are defined here because destroying the list of instances needs the
// complete Instance type.
Navigation::Navigation() = default;
Navigation::~Navigation() = default;

// Runs the Recast steps in their fixed order, each feeding the next, and packs the result for
// Detour. Bad indices, a grid out of range, a failed step or no walkable ground all give null.
std::shared_ptr<NavMeshData> Navigation::Build(const NavBuildSettings& settings,
                                               std::span<const NavSource> sources,
                                               const Bounds& bounds) {
    // Recast wants one vertex array and one index array.
    std::vector<float> vertices;
    std::vector<int> triangles;
    for (const NavSource& source : sources) {
        // Shifts a source's indices past the vertices already merged: after a source of 8
        // vertices, index 2 becomes 10.
        const int base = int(vertices.size() / 3);
        for (const Vec3& v : source.vertices) vertices.insert(vertices.end(), {v.x, v.y, v.z});
        for (int index : source.indices) {
            if (index < 0 || std::size_t(index) >= source.vertices.size()) return nullptr;
            triangles.push_back(base + index);
        }
    }
    const int vertexCount = int(vertices.size() / 3);
    const int triangleCount = int(triangles.size() / 3);
    if (triangleCount == 0) return nullptr;

    rcConfig config{};
    // Without a cell size a third of the agent's radius is used, at least 0.05: radius 0.6 gives
    // 0.2, and a cell height of 0.1 when that is unset too.
    config.cs =
        settings.cellSize > 0 ? settings.cellSize : std::max(settings.agentRadius / 3, 0.05f);
    config.ch = settings.cellHeight > 0 ? settings.cellHeight : config.cs * 0.5f;
    // Agent sizes in cells: high and wide enough, never climbing more than asked.
    config.walkableSlopeAngle = Clamp(settings.agentMaxSlope, 0.0f, 89.9f);
    // Height and radius round up and climb rounds down. With cells 0.25 high, a height of 1.8 is
    // 7.2 cells and becomes 8, while a climb of 0.4 is 1.6 cells and becomes 1. Recast needs a
    // height of at least 3.
    config.walkableHeight = std::max(3, CeilToInt(settings.agentHeight / config.ch));
    config.walkableClimb = std::max(0, FloorToInt(settings.agentClimb / config.ch));
    config.walkableRadius = std::max(0, CeilToInt(settings.agentRadius / config.cs));
    // Turns a world length into cells: 10 at a cell size of 0.25 gives 40.
    config.maxEdgeLen = std::max(0, int(settings.maxEdgeLength / config.cs));
    config.maxSimplificationError = settings.maxSimplificationError;
    // The setting is the side of a square and Recast wants its area: 8 becomes 64 cells.
    config.minRegionArea = int(settings.minRegionArea * settings.minRegionArea);
    config.mergeRegionArea = int(settings.mergeRegionArea * settings.mergeRegionArea);
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Unlike the values above, the detail sampling distances are in world units.
    config.detailSampleDist = config.cs * 6;
    config.detailSampleMaxError = config.ch;
    rcVcopy(config.bmin, Raw(bounds.min));
    rcVcopy(config.bmax, Raw(bounds.max));
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Limits the grid, whose memory grows with width times height. At a cell size of 0.25 the
    // longest side allowed is 1024 units.
    if (config.width <= 0 || config.height <= 0 || config.width > 4096 || config.height > 4096) {
        Log::Warning("navigation: bounds {}x{} cells are out of range", config.width,
                     config.height);
        return nullptr;
    }

    QuietContext context;
    HeightfieldPtr solid(rcAllocHeightfield());
    if (!rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                             config.bmax, config.cs, config.ch)) {
        return nullptr;
    }
    std::vector<unsigned char> areas(std::size_t(triangleCount), 0);
    // Only triangles that face up within the slope limit are marked, which is why the winding of
    // the sources matters. The rest keep area 0 but are still rasterized, so walls and steep
    // slopes block the way.
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices.data(), vertexCount,
                            triangles.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, triangles.data(),
                              areas.data(), triangleCount, *solid, config.walkableClimb)) {
        return nullptr;
    }
    // Makes low steps such as kerbs walkable when the agent can climb them. It runs before the
    // next two filters, since it could otherwise bring back spans that they ruled out at ledges
    // and under low ceilings.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactPtr compact(rcAllocCompactHeightfield());
    // Erosion comes first and takes the agent's radius off the walkable edges, so that paths can
    // treat the agent as a point. The regions are grown from the distance field, so that must
    // exist before them. The border is 0 because the mesh is a single tile.
    if (!rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid,
                                   *compact) ||
        !rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        return nullptr;
    }
    ContoursPtr contours(rcAllocContourSet());
    // A contour set can be built and still be empty when no ground is walkable, so the count is
    // checked too.
    if (!rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen,
                         *contours) ||
        contours->nconts == 0) {
        return nullptr;
    }
    PolyMeshPtr polys(rcAllocPolyMesh());
    if (!rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polys) ||
        polys->npolys == 0) {
        return nullptr;
    }
    DetailPtr detail(rcAllocPolyMeshDetail());
    // Adds height detail that the flat polygons lose; the height queries further down read it.
    if (!rcBuildPolyMeshDetail(&context, *polys, *compact, config.detailSampleDist,
                               config.detailSampleMaxError, *detail)) {
        return nullptr;
    }
    // Recast leaves the flags at zero, and Detour's filter rejects a polygon without a matching
    // flag.
    for (int i = 0; i < polys->npolys; ++i) {
        if (polys->areas[i] == RC_WALKABLE_AREA) polys->flags[i] = WalkFlag;
    }

    dtNavMeshCreateParams params{};
    // These are borrowed pointers into polys and detail, which must live until dtCreateNavMeshData
    // has copied from them.
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes the agent's sizes in world units, not in the cells used above.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    // The tree speeds up the search for polygons inside a box, with which the queries begin.
    params.buildBvTree = true;
    unsigned char* bytes = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &bytes, &size)) return nullptr;
    auto data = std::make_shared<NavMeshData>();
    // The bytes move into a vector, and Detour's block goes back through its own allocator.
    data->bytes.assign(bytes, bytes + size);
    dtFree(bytes);
    // These reach both ways from the point: radius 0.5 and height 2 allow 1 unit sideways and 2 up
    // or down.
    data->searchExtents = {settings.agentRadius * 2, settings.agentHeight,
                           settings.agentRadius * 2};
    return data;
}

// Accepts the null of a failed Build and answers 0, so Bake can pass the result straight on. The
// same data may be added more than once, since each instance works on its own copy.
NavInstance Navigation::Add(std::shared_ptr<const NavMeshData> data) {
    if (!data || data->bytes.empty()) return 0;
    auto instance = std::make_unique<Instance>();
    instance->data = std::move(data);
    // Detour owns and frees its copy of the tile.
    auto* bytes =
        static_cast<unsigned char*>(dtAlloc(int(instance->data->bytes.size()), DT_ALLOC_PERM));
    // Detour writes its polygon links into the tile, so the shared const bytes cannot be handed
    // over directly.
    std::memcpy(bytes, instance->data->bytes.data(), instance->data->bytes.size());
    instance->mesh.reset(dtAllocNavMesh());
    if (dtStatusFailed(
            instance->mesh->init(bytes, int(instance->data->bytes.size()), DT_TILE_FREE_DATA))) {
        // A mesh that failed to start has not taken over the bytes, so they are freed here. Once
        // init has succeeded, the mesh frees them.
        dtFree(bytes);
        return 0;
    }
    instance->query.reset(dtAllocNavMeshQuery());
    if (dtStatusFailed(instance->query->init(instance->mesh.get(), MaxQueryNodes))) return 0;
    instance->filter.setIncludeFlags(WalkFlag);
    instance->filter.setExcludeFlags(0);
    // The id is drawn only after every step has worked, so a failed Add uses none up.
    instance->id = ++_lastId;
    _instances.push_back(std::move(instance));
    return _lastId;
}

// An unknown id, 0 included, matches no instance and changes nothing.
void Navigation::Remove(NavInstance instance) {
    std::erase_if(_instances, [&](const auto& known) { return known->id == instance; });
}

bool Navigation::Contains(NavInstance instance) const {
    return instance != 0 && std::ranges::any_of(_instances, [&](const auto& known) {
               return known->id == instance;
           });
}

void Navigation::RemoveAllData() { _instances.clear(); }

// Does the whole bake before returning, over a box that just holds the collected triangles. No
// sources or a failed build give 0.
NavInstance Navigation::Bake(const NavBuildSettings& settings, Object* root) {
    const std::vector<NavSource> sources = CollectSources(root);
    if (sources.empty()) return 0;
    return Add(Build(settings, sources, SourceBounds(sources)));
}

namespace {

/// The nearest polygon within a box around the point, and the nearest point on it.
bool Nearest(const dtNavMeshQuery& query, const dtQueryFilter& filter, const Vec3& point,
             const Vec3& extents, dtPolyRef& ref, Vec3& nearest) {
    ref = 0;
    if (dtStatusFailed(
            query.findNearestPoly(Raw(point), Raw(extents), &filter, &ref, &nearest.x))) {
        return false;
    }
    // Detour reports success even when the box holds no polygon, and only the zero reference
    // tells. The nearest point must not be used after false.
    return ref != 0;
}

/// How far a sampled point is drawn in from its polygon's rim. Detour counts a point right on
/// the rim as beside the polygon, so a later query from straight above such a point could find
/// another piece of the mesh nearer than the floor under it.
constexpr float RimInset = 0.01f;

void DrawInFromTheRim(const dtNavMeshQuery& query, dtPolyRef ref, Vec3& point) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    const dtNavMesh* mesh = query.getAttachedNavMesh();
    if (!mesh || dtStatusFailed(mesh->getTileAndPolyByRef(ref, &tile, &poly)) ||
        poly->vertCount == 0) {
        return;
    }
    Vec3 centre(0);
    for (int i = 0; i < poly->vertCount; ++i) {
        const float* v = &tile->verts[poly->verts[i] * 3];
        centre += Vec3(v[0], v[1], v[2]);
    }
    // The mean of a convex polygon's corners lies inside it, which makes it a valid target for the
    // step.
    centre /= static_cast<float>(poly->vertCount);
    // The step is taken in the horizontal plane only; the height is read afterwards from the
    // surface at the new place.
    const Vec3 across(centre.x - point.x, 0, centre.z - point.z);
    const float length = Length(across);
    // A point this near the centre would be carried past it, and it is off the rim anyway.
    if (length <= RimInset) return;
    // A polygon is convex, so a step towards its centre stays on it.
    Vec3 moved = point + across * (RimInset / length);
    // If no height is found, the point stays exactly as it was.
    if (dtStatusSucceed(query.getPolyHeight(ref, Raw(moved), &moved.y))) point = moved;
}

}  // namespace

// Gives the closest point over all instances, with ties going to the one added earlier. The
// distance is measured after the point has been drawn in from the rim, so it belongs to the
// position returned.
bool Navigation::SamplePosition(const Vec3& point, float maxDistance, NavHit& hit) const {
    hit = {};
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0) || !IsFinite(point)) return false;
    const Vec3 extents(maxDistance);
    for (const auto& instance : _instances) {
        dtPolyRef ref;
        Vec3 nearest;
        if (!Nearest(*instance->query, instance->filter, point, extents, ref, nearest)) continue;
        DrawInFromTheRim(*instance->query, ref, nearest);
        const float distance = Distance(point, nearest);
        // The search box reaches further than maxDistance at its corners. With a limit of 2, a
        // point 1.9 off in both x and z passes the box but is 2.69 away and is dropped.
        if (distance > maxDistance || (hit.hit && distance >= hit.distance)) continue;
        hit.hit = true;
        hit.position = nearest;
        hit.distance = distance;
        // The normal is plain up, whatever the slope of the ground.
        hit.normal = Axis::Up;
    }
    return hit.hit;
}

// Snaps both ends to one mesh, finds the chain of polygons between them and pulls it tight into
// corners. The path is cleared first and filled only at the end, so it stays empty when false is
// returned.
bool Navigation::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) const {
    path.Clear();
    if (!IsFinite(from) || !IsFinite(to)) return false;
    // The mesh that holds the start nearest decides.
    const Instance* best = nullptr;
    dtPolyRef startRef = 0;
    Vec3 start;
    float bestDistance = FLT_MAX;
    for (const auto& instance : _instances) {
        dtPolyRef ref;
        Vec3 nearest;
        // Each instance searches with the extents of its own agent size.
        if (!Nearest(*instance->query, instance->filter, from, instance->data->searchExtents, ref,
                     nearest)) {
            continue;
        }
        const float distance = Distance(from, nearest);
        if (distance < bestDistance)
            best = instance.get(), startRef = ref, start = nearest, bestDistance = distance;
    }
    if (!best) return false;
    const dtNavMeshQuery& query = *best->query;
    dtPolyRef endRef;
    Vec3 end;
    // The goal is looked up on the start's mesh alone, so a path does not cross from one instance
    // to another.
    if (!Nearest(query, best->filter, to, best->data->searchExtents, endRef, end)) return false;

    dtPolyRef polys[MaxPathPolys];
    int polyCount = 0;
    const dtStatus status = query.findPath(startRef, endRef, Raw(start), Raw(end), &best->filter,
                                           polys, &polyCount, MaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A chain that does not end in the goal's polygon counts as partial even without Detour's
    // flag.
    const bool partial =
        dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[polyCount - 1] != endRef;
    if (partial) {
        // Toward the goal as far as the mesh reaches.
        Vec3 closest = end;
        // Moves the end to the point of the last reached polygon that lies closest to the
        // requested goal, not to its snapped position.
        if (dtStatusFailed(
                query.closestPointOnPoly(polys[polyCount - 1], Raw(to), &closest.x, nullptr))) {
            return false;
        }
        end = closest;
    }
    float corners[MaxPathPolys * 3];
    unsigned char flags[MaxPathPolys];
    dtPolyRef refs[MaxPathPolys];
    int cornerCount = 0;
    // Reduces the polygon chain to the points where the path bends, with the start and the end
    // included.
    if (dtStatusFailed(query.findStraightPath(Raw(start), Raw(end), polys, polyCount, corners,
                                              flags, refs, &cornerCount, MaxPathPolys)) ||
        cornerCount == 0) {
        return false;
    }
    path.corners.reserve(std::size_t(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        path.corners.emplace_back(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    }
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    return true;
}

// Follows the mesh from the snapped start until a border stops it. The first instance that can run
// the ray decides, not the nearest. The position and distance are filled in even when nothing is
// hit and the result is false.
bool Navigation::Raycast(const Vec3& from, const Vec3& to, NavHit& hit) const {
    hit = {};
    for (const auto& instance : _instances) {
        dtPolyRef startRef;
        Vec3 start;
        if (!Nearest(*instance->query, instance->filter, from, instance->data->searchExtents,
                     startRef, start)) {
            continue;
        }
        float t = 0;
        Vec3 normal;
        dtPolyRef polys[MaxPathPolys];
        int polyCount = 0;
        if (dtStatusFailed(instance->query->raycast(startRef, Raw(start), Raw(to),
                                                    &instance->filter, &t, &normal.x, polys,
                                                    &polyCount, MaxPathPolys))) {
            continue;
        }
        // t is the share of the way to the wall: from 0 to 10, t = 0.3 stops at 3. Detour gives a
        // huge t when the ray arrives unhindered, so that case takes the goal itself.
        hit.position = t > 1 ? to : start + (to - start) * t;
        if (polyCount > 0) {
            float height = hit.position.y;
            // The ray runs in the horizontal plane, so the height is taken from the last polygon
            // it crossed; failing that, the interpolated one stays.
            if (dtStatusSucceed(instance->query->getPolyHeight(polys[polyCount - 1],
                                                               Raw(hit.position), &height))) {
                hit.position.y = height;
            }
        }
        hit.normal = normal;
        hit.distance = Distance(start, hit.position);
        hit.hit = t <= 1;
        return hit.hit;
    }
    return false;
}

// Merges the polygons of all instances into one vertex and index list. It reads the coarse
// polygons without the height detail, so the surface can differ a little from sampled positions.
NavTriangulation Navigation::Triangulate() const {
    NavTriangulation out;
    for (const auto& instance : _instances) {
        const dtNavMesh& mesh = *instance->mesh;
        for (int t = 0; t < mesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = mesh.getTile(t);
            // A tile slot without a header is empty.
            if (!tile || !tile->header) continue;
            // Polygon indices count from the tile's own first vertex, so they are shifted by what
            // is already in the list.
            const int base = int(out.vertices.size());
            for (int v = 0; v < tile->header->vertCount; ++v) {
                const float* p = &tile->verts[v * 3];
                out.vertices.emplace_back(p[0], p[1], p[2]);
            }
            for (int p = 0; p < tile->header->polyCount; ++p) {
                const dtPoly& poly = tile->polys[p];
                // Off-mesh connections are links between two points and have no area to draw.
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
                // Cuts the convex polygon into a fan around its first corner: five corners give 0
                // 1 2, 0 2 3 and 0 3 4.
                for (int k = 2; k < poly.vertCount; ++k) {
                    out.indices.insert(
                        out.indices.end(),
                        {base + poly.verts[0], base + poly.verts[k - 1], base + poly.verts[k]});
                }
            }
        }
    }
    return out;
}

}  // namespace veil
