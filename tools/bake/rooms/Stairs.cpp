/*
 * Samples the room's height on a square grid spread over the mesh named Floor, then measures the
 * slope around each flat sample. Samples whose slope suits a staircase are flooded into clusters
 * that climb roughly the same way, and clusters that are too small, low, short or steep are
 * dropped. What is left becomes a low point, a high point and a width. The passes must run in this
 * order, since each reads what the one before stored in the shared grid.
 */
#include "bake/rooms/Stairs.h"

namespace veil::bake {
namespace {

constexpr float ScanStep = 2.5f;    ///< Units of length between samples.
constexpr float PlayableRise = 32;  ///< How far above the floor the samples start.
// Rays start 32 above the floor, so they reach down to 70 below it, and a surface higher than 32
// is not seen.
constexpr float ScanReach = 102;
constexpr float TreadFlat = 18;  ///< Degrees from level within which a surface is a tread.
constexpr float SlopeMin = 22;   ///< Degrees, the least and greatest slope of a staircase.
constexpr float SlopeMax = 53;
constexpr float RampMax = 48;  ///< Degrees; anything steeper gets no ramp.
constexpr float MinRise = 4;
constexpr float MinRun = 4;
constexpr int MinCells = 8;
constexpr float SameWay = 0.5f;  ///< The least agreement of a cell's uphill with its run's first.
constexpr int Reach = 2;         ///< Cells on either side over which the slope is measured.

struct Sample {
    float height = 0;
    bool valid = false;
    bool tread = false;
    bool stair = false;
    bool visited = false;
    // Rise per unit of length along x and z, so it points uphill.
    Vec2 gradient;
};

}  // namespace

std::vector<StairRun> FindStairs(const Room& room, const Tracer& tracer) {
    const int floor = room.NodeNamed("Floor");
    if (floor < 0) return {};
    const Bounds area = *room.MeshBounds(floor);
    const float floorY = area.max.y;
    // The margin of 8 exceeds the 5 units (Reach * ScanStep) that the slope pass leaves out at the
    // grid's border, so steps at the very edge of the floor are still measured.
    const float x0 = area.min.x - 8, z0 = area.min.z - 8;
    const int nx = std::max(2, CeilToInt((area.Size().x + 16) / ScanStep) + 1);
    const int nz = std::max(2, CeilToInt((area.Size().z + 16) / ScanStep) + 1);
    std::vector<Sample> grid(static_cast<std::size_t>(nx) * nz);
    const auto at = [&](int i, int j) -> Sample& { return grid[i * nz + j]; };
    const auto centre = [&](int i, int j) {
        return Vec2(x0 + ScanStep * static_cast<float>(i), z0 + ScanStep * static_cast<float>(j));
    };

    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            const Vec2 p = centre(i, j);
            // Passing back faces lets a ray that starts inside a solid leave through its underside
            // and find what lies below.
            const auto hit =
                tracer.Nearest({{p.x, floorY + PlayableRise, p.y}, Axis::Down}, ScanReach, true);
            if (!hit) continue;
            at(i, j) = {.height = floorY + PlayableRise - hit->distance,
                        .valid = true,
                        .tread = AngleBetween(hit->normal, Axis::Up) < TreadFlat};
        }
    }

    const float lowest = std::tan(SlopeMin * Deg2Rad), steepest = std::tan(SlopeMax * Deg2Rad);
    for (int i = Reach; i < nx - Reach; ++i) {
        for (int j = Reach; j < nz - Reach; ++j) {
            Sample& s = at(i, j);
            // The four neighbours need a height but need not be treads: a sample there may land on
            // a riser or a sloping edge.
            if (!s.tread || !at(i + Reach, j).valid || !at(i - Reach, j).valid ||
                !at(i, j + Reach).valid || !at(i, j - Reach).valid) {
                continue;
            }
            // The span is 10 units, wide enough to average over several small steps. A rise of 6
            // across it gives 0.6, about 31 degrees, which counts as a stair.
            const float span = 2 * Reach * ScanStep;
            s.gradient = {(at(i + Reach, j).height - at(i - Reach, j).height) / span,
                          (at(i, j + Reach).height - at(i, j - Reach).height) / span};
            const float g = Length(s.gradient);
            s.stair = g >= lowest && g <= steepest;
        }
    }

    const auto way = [](const Vec2& g) { return Length(g) > 1e-5f ? g / Length(g) : Vec2(); };
    std::vector<StairRun> runs;
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < nz; ++j) {
            if (!at(i, j).stair || at(i, j).visited) continue;
            // Each cell is compared with the first one, not with its neighbour, so a run can't
            // turn little by little. A dot product of 0.5 allows 60 degrees either way; a cell
            // refused here stays unvisited and can start a run of its own.
            const Vec2 seed = way(at(i, j).gradient);
            std::vector<std::pair<int, int>> stack{{i, j}}, cluster;
            at(i, j).visited = true;
            while (!stack.empty()) {
                const auto [ci, cj] = stack.back();
                stack.pop_back();
                cluster.emplace_back(ci, cj);
                for (int di = -1; di <= 1; ++di) {
                    for (int dj = -1; dj <= 1; ++dj) {
                        const int ni = ci + di, nj = cj + dj;
                        if ((di == 0 && dj == 0) || ni < 0 || nj < 0 || ni >= nx || nj >= nz) {
                            continue;
                        }
                        Sample& n = at(ni, nj);
                        if (!n.stair || n.visited || glm::dot(way(n.gradient), seed) < SameWay) {
                            continue;
                        }
                        // Marked when pushed, not when popped, or several neighbours would push
                        // the same cell.
                        n.visited = true;
                        stack.emplace_back(ni, nj);
                    }
                }
            }
            if (std::ssize(cluster) < MinCells) continue;

            float low = 1e9f, high = -1e9f;
            for (const auto& [ci, cj] : cluster) {
                low = std::min(low, at(ci, cj).height);
                high = std::max(high, at(ci, cj).height);
            }
            if (high - low < MinRise) continue;
            // For heights from 0 to 20 the band is 4, so the ends average the cells up to 4 and
            // those from 16.
            const float band = 0.2f * (high - low);
            Vec3 lowSum, highSum;
            int lowCount = 0, highCount = 0;
            for (const auto& [ci, cj] : cluster) {
                const Vec3 p(centre(ci, cj).x, at(ci, cj).height, centre(ci, cj).y);
                if (p.y <= low + band) lowSum += p, ++lowCount;
                if (p.y >= high - band) highSum += p, ++highCount;
            }
            if (lowCount == 0 || highCount == 0) continue;
            const Vec3 l = lowSum / static_cast<float>(lowCount);
            const Vec3 h = highSum / static_cast<float>(highCount);
            const float run = HorizDist(l, h);
            // This also drops a lone ledge. One 8 high passes the slope test with 8/10, but its
            // two sides average only 5 units apart, and atan(8/5) is 58 degrees.
            if (run < MinRun || std::atan2(std::abs(h.y - l.y), run) * Rad2Deg > RampMax) continue;
            float across0 = 1e9f, across1 = -1e9f;
            for (const auto& [ci, cj] : cluster) {
                const Vec2 c = centre(ci, cj);
                // The cross product with the uphill direction, divided by its length, is the
                // signed distance sideways. The width is thus measured between the centres of the
                // outermost cells.
                const float across = ((h.x - l.x) * c.y - (h.z - l.z) * c.x) / run;
                across0 = std::min(across0, across);
                across1 = std::max(across1, across);
            }
            runs.push_back({l, h, across1 - across0});
        }
    }
    return runs;
}

}  // namespace veil::bake
