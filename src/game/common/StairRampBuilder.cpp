/*
 * Lays collider-only ramps over a room's staircases, which it finds by sampling the surface from
 * above. EnsureRampsForRoom covers a floor rectangle with a grid and runs SampleSurface,
 * FindStairCells and Flood on it in that order, each relying on what the one before stored.
 * BuildRamp then turns a cluster of connected cells into one box or rejects it.
 */
#include "game/common/StairRampBuilder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

/// A floor collider is at most this high, world units.
constexpr float FloorMaxHeight = 6;
/// Past the floor's edge the grid reaches this far, world units.
constexpr float GridMargin = 8;
/// World units of each sampling ray.
constexpr float SampleLength = 102;
/// Cells either side over which the slope at a cell is measured.
constexpr int SlopeReach = 2;
/// Of a staircase's height, the share at each end that makes its low and high bands.
constexpr float BandShare = 0.2f;
/// Cells are keyed as i * KeyStride + j.
constexpr int KeyStride = 100000;
constexpr const char* RampPrefix = "StairRamp";

/// The floor's top and the rectangle to scan: the flattest, widest low collider of the room.
void FindFloor(Object& room, const Bounds& roomBounds, Bounds& rect, float& floorY) {
    const float middle = roomBounds.min.y + roomBounds.Size().y * 0.5f;
    const Collider* best = nullptr;
    Bounds bestBounds;
    float bestFootprint = 0;
    for (Collider* collider : room.AllInChildren<Collider>()) {
        const Bounds b = collider->Bounds();
        // Leaves out tall colliders and those centred in the room's upper half, so that a wide
        // ceiling cannot win by its footprint.
        if (b.Size().y > FloorMaxHeight || b.Center().y > middle) continue;
        const float footprint = b.Size().x * b.Size().z;
        if (!best || footprint > bestFootprint) {
            best = collider;
            bestBounds = b;
            bestFootprint = footprint;
        }
    }
    if (best) {
        rect = bestBounds;
        floorY = bestBounds.max.y;
    } else {
        // With no fitting collider the whole rendered room is scanned, and its lowest point plus 1
        // stands in for the floor.
        rect = roomBounds;
        floorY = roomBounds.min.y + 1;
    }
}

int CellCount(float size) {
    // The margin counts on both sides, and the extra 1 puts a point at both ends. With a step of
    // 0.5, a floor 10 wide would give 26 / 0.5 + 1 = 53 points.
    const float cells = std::ceil((size + 2 * GridMargin) / StairRampBuilder::ScanStep) + 1;
    if (!std::isfinite(cells)) return 2;
    return std::max(2, static_cast<int>(cells));
}

// Sample points in flat arrays that share the index At(i, j), i along x and j along z. Here valid
// means a ray hit the room, tread that the top hit was level and no ramp, stair that the slope
// around it fits a staircase, and visited that a cluster has taken it.
struct Grid {
    int nx = 0, nz = 0;
    float x0 = 0, z0 = 0;
    std::vector<float> heights, gradX, gradZ;
    std::vector<std::uint8_t> valid, tread, stair, visited;

    std::size_t At(int i, int j) const { return static_cast<std::size_t>(i) * nz + j; }
    Vec2 Cell(int i, int j) const {
        return {x0 + StairRampBuilder::ScanStep * i, z0 + StairRampBuilder::ScanStep * j};
    }
    Vec2 Direction(std::size_t k) const {
        const Vec2 g(gradX[k], gradZ[k]);
        const float length = Length(g);
        return length > 1e-5f ? g / length : Vec2{};
    }
};

void SampleSurface(Object& room, Grid& grid, float scanTop) {
    std::vector<RayHit> hits;
    Physics& physics = Use<Physics>();
    const float flatCos = std::cos(StairRampBuilder::TreadFlatDeg * Deg2Rad);
    for (int i = 0; i < grid.nx; ++i) {
        for (int j = 0; j < grid.nz; ++j) {
            const Vec2 c = grid.Cell(i, j);
            physics.RaycastAll(Ray{{c.x, scanTop, c.y}, Axis::Down}, SampleLength, Layers::All,
                               hits, Triggers::Ignore);
            const RayHit* top = nullptr;
            for (const RayHit& hit : hits) {
                if (!hit.object || !hit.object->IsUnder(&room)) continue;
                if (!top || hit.point.y > top->point.y) top = &hit;
            }
            const std::size_t k = grid.At(i, j);
            // The height stays 0, and valid stays 0 with it, so the cell is not mistaken for a
            // surface at height 0.
            if (!top) continue;
            grid.heights[k] = top->point.y;
            grid.valid[k] = 1;
            const float length = Length(top->normal);
            // The cosine falls as the angle grows, so a larger dot product means a flatter face. A
            // zero normal counts as flat, which also avoids dividing by it.
            const bool flat = length <= 0 || Dot(top->normal / length, Axis::Up) > flatCos;
            grid.tread[k] = flat && !top->object->name.starts_with(RampPrefix);
        }
    }
}

// A tread is level in itself, so its slope is taken between heights two cells to either side. Only
// the middle cell must be a tread; the four outer ones need just a valid height.
void FindStairCells(Grid& grid) {
    const float lo = std::tan(StairRampBuilder::SlopeMinDeg * Deg2Rad);
    const float hi = std::tan(StairRampBuilder::SlopeMaxDeg * Deg2Rad);
    const float span = 2 * SlopeReach * StairRampBuilder::ScanStep;
    const int r = SlopeReach;
    for (int i = r; i < grid.nx - r; ++i) {
        for (int j = r; j < grid.nz - r; ++j) {
            const std::size_t k = grid.At(i, j);
            if (!grid.tread[k]) continue;
            if (!grid.valid[grid.At(i + r, j)] || !grid.valid[grid.At(i - r, j)] ||
                !grid.valid[grid.At(i, j + r)] || !grid.valid[grid.At(i, j - r)]) {
                continue;
            }
            const float gx =
                (grid.heights[grid.At(i + r, j)] - grid.heights[grid.At(i - r, j)]) / span;
            const float gz =
                (grid.heights[grid.At(i, j + r)] - grid.heights[grid.At(i, j - r)]) / span;
            const float g = std::sqrt(gx * gx + gz * gz);
            if (g < lo || g > hi) continue;
            grid.stair[k] = 1;
            grid.gradX[k] = gx;
            grid.gradZ[k] = gz;
        }
    }
}

// Collects the stair cells connected to the seed, diagonals included, whose uphill direction
// agrees with the seed's. Comparing with the seed, not the previous cell, keeps a turning
// staircase from drifting into one cluster. Cells refused for their direction stay unvisited and
// can seed a later one.
void Flood(Grid& grid, int si, int sj, std::vector<int>& stack, std::vector<int>& cluster) {
    const Vec2 seedDir = grid.Direction(grid.At(si, sj));
    stack.clear();
    cluster.clear();
    // Marked when pushed, not when popped, so that no cell gets onto the stack twice.
    grid.visited[grid.At(si, sj)] = 1;
    // Cell (12, 34) is stored as 1200034 and split again by division and remainder, which works
    // while j stays below KeyStride.
    stack.push_back(si * KeyStride + sj);
    while (!stack.empty()) {
        const int key = stack.back();
        stack.pop_back();
        cluster.push_back(key);
        const int ci = key / KeyStride, cj = key % KeyStride;
        for (int di = -1; di <= 1; ++di) {
            for (int dj = -1; dj <= 1; ++dj) {
                if (di == 0 && dj == 0) continue;
                const int ni = ci + di, nj = cj + dj;
                if (ni < 0 || nj < 0 || ni >= grid.nx || nj >= grid.nz) continue;
                const std::size_t nk = grid.At(ni, nj);
                if (!grid.stair[nk] || grid.visited[nk]) continue;
                if (glm::dot(grid.Direction(nk), seedDir) < StairRampBuilder::DirMergeDot) {
                    continue;
                }
                grid.visited[nk] = 1;
                stack.push_back(ni * KeyStride + nj);
            }
        }
    }
}

struct Band {
    float x = 0, z = 0, h = 0;
    int count = 0;
};

/// Lays one ramp over a cluster of stair cells; false when the cluster makes none.
bool BuildRamp(const Grid& grid, const std::vector<int>& cluster, Object& container, int n) {
    if (static_cast<int>(cluster.size()) < StairRampBuilder::MinCells) return false;
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const int key : cluster) {
        const float h = grid.heights[grid.At(key / KeyStride, key % KeyStride)];
        lo = std::min(lo, h);
        hi = std::max(hi, h);
    }
    if (hi - lo < StairRampBuilder::MinRise) return false;
    // Heights from 0 to 3 give 0.6: cells up to 0.6 form the low band, those from 2.4 the high
    // one. Averaging each band keeps a single stray cell from setting the ramp's end.
    const float b = BandShare * (hi - lo);
    Band low, high;
    for (const int key : cluster) {
        const int i = key / KeyStride, j = key % KeyStride;
        const float h = grid.heights[grid.At(i, j)];
        const Vec2 c = grid.Cell(i, j);
        for (Band* band : {h <= lo + b ? &low : nullptr, h >= hi - b ? &high : nullptr}) {
            if (!band) continue;
            band->x += c.x, band->z += c.y, band->h += h, ++band->count;
        }
    }
    if (low.count == 0 || high.count == 0) return false;
    for (Band* band : {&low, &high}) {
        band->x /= band->count, band->z /= band->count, band->h /= band->count;
    }
    const float dx = high.x - low.x, dz = high.z - low.z;
    const float run = std::sqrt(dx * dx + dz * dz);
    if (run < StairRampBuilder::MinRun) return false;
    const float rise = high.h - low.h;
    if (std::atan2(std::abs(rise), run) * Rad2Deg > StairRampBuilder::MaxRampDeg) return false;

    float pMin = std::numeric_limits<float>::max(), pMax = std::numeric_limits<float>::lowest();
    for (const int key : cluster) {
        const Vec2 c = grid.Cell(key / KeyStride, key % KeyStride);
        // Signed sideways distance of the cell from a line through the world origin along the run.
        // Where that line lies does not matter, since its offset cancels in pMax - pMin.
        const float p = (dx * c.y - dz * c.x) / run;
        pMin = std::min(pMin, p);
        pMax = std::max(pMax, p);
    }
    const float width = pMax - pMin;
    const float length = std::sqrt(dx * dx + dz * dz + rise * rise);
    // Points the box's z axis up the slope, which is why the length is the third component of its
    // size.
    const Quat rotation = LookRotation(Vec3(dx, rise, dz) / length, Axis::Up);
    const Vec3 up = rotation * Axis::Up;
    const Vec3 middle((low.x + high.x) / 2, (low.h + high.h) / 2, (low.z + high.z) / 2);
    // Sinks the box along its own up axis by half its thickness less the lift, so that its top
    // face lies SurfaceLift above the line between the band centres.
    const Vec3 center =
        middle - up * (StairRampBuilder::Thickness * 0.5f - StairRampBuilder::SurfaceLift);

    Object& ramp = Object::Create("StairRamp_Auto" + std::to_string(n));
    ramp.layer = StairRampBuilder::RampLayer;
    ramp.SetPose(center, rotation);
    ramp.Add<BoxCollider>().SetSize({width + 2 * StairRampBuilder::WidthMargin,
                                     StairRampBuilder::Thickness,
                                     length + 2 * StairRampBuilder::LengthMargin});
    // Keeps the world pose because centre and rotation were worked out in world space.
    ramp.SetParentKeepingWorldPose(&container);
    return true;
}

}  // namespace

void StairRampBuilder::EnsureRampsForRoom(Object* room) {
    if (!room) return;
    // The container marks a room as done. It is made even when no ramp results, so the room is not
    // scanned again.
    for (const Object* child : room->Children()) {
        if (child->name == ContainerName) return;
    }
    Bounds roomBounds;
    // No container is made on this path, so a later call tries the room again.
    if (!RenderedBounds(*room, roomBounds)) return;
    Bounds rect;
    float floorY = 0;
    FindFloor(*room, roomBounds, rect, floorY);
    const float scanTop = floorY + PlayableRise;

    Grid grid;
    grid.x0 = rect.min.x - GridMargin;
    grid.z0 = rect.min.z - GridMargin;
    grid.nx = CellCount(rect.Size().x);
    grid.nz = CellCount(rect.Size().z);
    const std::size_t cells = static_cast<std::size_t>(grid.nx) * grid.nz;
    grid.heights.assign(cells, 0);
    grid.gradX.assign(cells, 0);
    grid.gradZ.assign(cells, 0);
    grid.valid.assign(cells, 0);
    grid.tread.assign(cells, 0);
    grid.stair.assign(cells, 0);
    grid.visited.assign(cells, 0);
    SampleSurface(*room, grid, scanTop);
    FindStairCells(grid);

    Object& container = Object::Create(ContainerName, room);
    int built = 0;
    std::vector<int> stack, cluster;
    for (int i = 0; i < grid.nx; ++i) {
        for (int j = 0; j < grid.nz; ++j) {
            const std::size_t k = grid.At(i, j);
            if (!grid.stair[k] || grid.visited[k]) continue;
            Flood(grid, i, j, stack, cluster);
            // Only a built ramp raises the number, so the names run without gaps.
            if (BuildRamp(grid, cluster, container, built + 1)) ++built;
        }
    }
    Log::Info(
        "[StairRamp] Auto-generated {} ramp(s) for room '{}' (floorY={:.1f}, scanTop={:.1f}).",
        built, room->name, floorY, scanTop);
}

}  // namespace veil
