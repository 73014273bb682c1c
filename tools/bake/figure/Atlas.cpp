#include "bake/figure/Atlas.h"

#include <algorithm>
#include <numeric>

namespace veil::bake {
namespace {

struct Island {
    std::vector<std::uint32_t> vertices;
    Vec2 low{1e9f}, high{-1e9f};  ///< Of the mesh's own coordinates.
    float scale = 1;              ///< From the mesh's coordinates to units of surface.
    bool turned = false;          ///< Laid out a quarter turn round, so that it is wider than tall.
    Vec2 size;                    ///< On the atlas, in units of surface, before padding.
    Vec2 place;                   ///< Its lower left corner there.
};

std::uint32_t Root(std::vector<std::uint32_t>& parent, std::uint32_t i) {
    while (parent[i] != i) i = parent[i] = parent[parent[i]];
    return i;
}

std::vector<Island> FindIslands(const Mesh& mesh) {
    std::vector<std::uint32_t> parent(mesh.positions.size());
    std::iota(parent.begin(), parent.end(), 0u);
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = Root(parent, mesh.indices[i]);
        parent[Root(parent, mesh.indices[i + 1])] = a;
        parent[Root(parent, mesh.indices[i + 2])] = a;
    }
    std::vector<int> islandOf(mesh.positions.size(), -1);
    std::vector<Island> islands;
    for (std::uint32_t v = 0; v < mesh.positions.size(); ++v) {
        int& island = islandOf[Root(parent, v)];
        if (island < 0) {
            island = static_cast<int>(islands.size());
            islands.emplace_back();
        }
        Island& it = islands[island];
        it.vertices.push_back(v);
        it.low = glm::min(it.low, mesh.uvs[v]);
        it.high = glm::max(it.high, mesh.uvs[v]);
    }

    // Each island is stretched so that its texture area matches its surface area.
    std::vector<double> surface(islands.size()), flat(islands.size());
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
        const int island = islandOf[Root(parent, a)];
        surface[island] += Length(Cross(mesh.positions[b] - mesh.positions[a],
                                        mesh.positions[c] - mesh.positions[a])) /
                           2;
        const Vec2 u = mesh.uvs[b] - mesh.uvs[a], w = mesh.uvs[c] - mesh.uvs[a];
        flat[island] += std::abs(u.x * w.y - u.y * w.x) / 2;
    }
    for (std::size_t i = 0; i < islands.size(); ++i) {
        Island& island = islands[i];
        if (flat[i] > 1e-9 && surface[i] > 1e-9) {
            island.scale = static_cast<float>(std::sqrt(surface[i] / flat[i]));
        }
        Vec2 size = (island.high - island.low) * island.scale;
        island.turned = size.y > size.x;
        island.size = island.turned ? Vec2(size.y, size.x) : size;
    }
    std::erase_if(islands, [](const Island& island) { return island.size.x <= 0; });
    return islands;
}

/// Shelves, tallest first, across a square of side `side`; false when they do not all fit.
bool Shelve(std::vector<Island>& islands, float side, float gap) {
    Vec2 cursor{gap, gap};
    float shelf = 0;
    for (Island& island : islands) {
        if (cursor.x + island.size.x + gap > side) {
            cursor = {gap, cursor.y + shelf + gap};
            shelf = 0;
        }
        if (cursor.x + island.size.x + gap > side) return false;
        island.place = cursor;
        cursor.x += island.size.x + gap;
        shelf = std::max(shelf, island.size.y);
    }
    return cursor.y + shelf + gap <= side;
}

}  // namespace

void PackAtlas(Mesh& mesh, const AtlasSettings& settings) {
    mesh.uvs.resize(mesh.positions.size());
    std::vector<Island> islands = FindIslands(mesh);
    if (islands.empty()) return;
    std::ranges::sort(islands, std::greater{}, [](const Island& island) { return island.size.y; });

    // The padding is a share of the side, so the search is over the side alone.
    const float gapShare = static_cast<float>(settings.padding) / settings.texels;
    double area = 0;
    for (const Island& island : islands) area += island.size.x * island.size.y;
    float low = static_cast<float>(std::sqrt(area));
    float high = low;
    while (!Shelve(islands, high, high * gapShare)) high *= 1.25f;
    for (int step = 0; step < 30; ++step) {
        const float middle = (low + high) / 2;
        (Shelve(islands, middle, middle * gapShare) ? high : low) = middle;
    }
    Shelve(islands, high, high * gapShare);

    for (const Island& island : islands) {
        for (const std::uint32_t v : island.vertices) {
            Vec2 local = (mesh.uvs[v] - island.low) * island.scale;
            if (island.turned) local = {local.y, local.x};
            mesh.uvs[v] = (island.place + local) / high;
        }
    }
}

}  // namespace veil::bake
