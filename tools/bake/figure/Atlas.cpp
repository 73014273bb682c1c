#include "bake/figure/Atlas.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <stdexcept>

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
    return islands;
}

/// Shelves, tallest first, across a square of side `side`; false when they do not all fit.
bool Shelve(std::vector<Island*>& islands, float side, float gap) {
    Vec2 cursor{gap, gap};
    float shelf = 0;
    for (Island* island : islands) {
        if (cursor.x + island->size.x + gap > side) {
            cursor = {gap, cursor.y + shelf + gap};
            shelf = 0;
        }
        if (cursor.x + island->size.x + gap > side) return false;
        island->place = cursor;
        cursor.x += island->size.x + gap;
        shelf = std::max(shelf, island->size.y);
    }
    return cursor.y + shelf + gap <= side;
}

/// Moves the vertices of `island` from the mesh's own coordinates to where `layout` lies on an
/// atlas `side` across.
void Place(std::vector<Vec2>& uvs, const Island& island, const Island& layout, float side) {
    for (const std::uint32_t v : island.vertices) {
        Vec2 local = (uvs[v] - layout.low) * layout.scale;
        if (layout.turned) local = {local.y, local.x};
        uvs[v] = (layout.place + local) / side;
    }
}

/// For each patch of `coarse`, the patch of `mesh` that it is a coarser build of: the one that
/// holds the nearest vertex, facing the same way, to most of its own.
std::vector<std::size_t> Match(const Mesh& coarse, const std::vector<Island>& coarseIslands,
                               const Mesh& mesh, const std::vector<Island>& islands) {
    // Only the vertices of patches with an area: a lone vertex may lie where a patch does.
    std::vector<std::uint32_t> placed;
    std::vector<std::size_t> islandOf(mesh.positions.size());
    for (std::size_t i = 0; i < islands.size(); ++i) {
        if (islands[i].size.x <= 0) continue;
        for (const std::uint32_t v : islands[i].vertices) {
            islandOf[v] = i;
            placed.push_back(v);
        }
    }
    std::vector<std::size_t> matched;
    for (const Island& island : coarseIslands) {
        std::map<std::size_t, int> votes;
        for (const std::uint32_t v : island.vertices) {
            // Where two parts meet, the one that faces the same way.
            const std::uint32_t nearest = std::ranges::min(placed, {}, [&](std::uint32_t w) {
                return Distance(mesh.positions[w], coarse.positions[v]) +
                       (1 - Dot(mesh.normals[w], coarse.normals[v]));
            });
            ++votes[islandOf[nearest]];
        }
        matched.push_back(std::ranges::max_element(votes, {}, [](const auto& vote) {
                              return vote.second;
                          })->first);
    }
    return matched;
}

/// Moves the coordinates of a coarser build of part of `full` into that patch's own. A coarser
/// build measures the same surface a little shorter or longer, so along an axis that it spans
/// nearly whole it is stretched to span it exactly; along one where it is only a band of it, as
/// where a corner too sharp for its few sides cuts it, it stays as it is. Throws when it would
/// still reach beyond the patch.
void Follow(std::vector<Vec2>& uvs, const Island& part, const Island& full) {
    const Vec2 span = full.high - full.low;
    const Vec2 partSpan = part.high - part.low;
    for (const std::uint32_t v : part.vertices) {
        Vec2& uv = uvs[v];
        for (int axis = 0; axis < 2; ++axis) {
            if (partSpan[axis] > 0.9f * span[axis] && partSpan[axis] > 0) {
                uv[axis] =
                    full.low[axis] + (uv[axis] - part.low[axis]) * span[axis] / partSpan[axis];
            }
        }
        const Vec2 slack = span * 0.02f + 1e-4f;
        if (glm::any(glm::lessThan(uv, full.low - slack)) ||
            glm::any(glm::greaterThan(uv, full.high + slack))) {
            throw std::runtime_error(
                "a patch of the coarser copy reaches beyond the patch of the figure that it "
                "follows");
        }
        uv = glm::clamp(uv, full.low, full.high);
    }
}

}  // namespace

void PackAtlas(Mesh& mesh, std::span<Mesh* const> coarser, const AtlasSettings& settings) {
    mesh.uvs.resize(mesh.positions.size());
    std::vector<Island> islands = FindIslands(mesh);
    // Laid out by size, while each keeps its place in the mesh for the coarser copies.
    std::vector<Island*> shelved;
    for (Island& island : islands) {
        if (island.size.x > 0) shelved.push_back(&island);
    }
    if (shelved.empty()) return;
    std::ranges::sort(shelved, std::greater{}, [](const Island* island) { return island->size.y; });

    // The padding is a share of the side, so the search is over the side alone.
    const float gapShare = static_cast<float>(settings.padding) / settings.texels;
    double area = 0;
    for (const Island* island : shelved) area += island->size.x * island->size.y;
    float low = static_cast<float>(std::sqrt(area));
    float high = low;
    while (!Shelve(shelved, high, high * gapShare)) high *= 1.25f;
    for (int step = 0; step < 30; ++step) {
        const float middle = (low + high) / 2;
        (Shelve(shelved, middle, middle * gapShare) ? high : low) = middle;
    }
    Shelve(shelved, high, high * gapShare);

    // Each coarser copy is read before the mesh's own coordinates are replaced.
    for (Mesh* coarse : coarser) {
        coarse->uvs.resize(coarse->positions.size());
        const std::vector<Island> coarseIslands = FindIslands(*coarse);
        const std::vector<std::size_t> matched = Match(*coarse, coarseIslands, mesh, islands);
        for (std::size_t i = 0; i < coarseIslands.size(); ++i) {
            // A patch of no area, such as a lone vertex, has nowhere to go.
            const Island& full = islands[matched[i]];
            if (coarseIslands[i].size.x <= 0 || full.size.x <= 0) continue;
            Follow(coarse->uvs, coarseIslands[i], full);
            Place(coarse->uvs, coarseIslands[i], full, high);
        }
    }
    for (const Island& island : islands) {
        if (island.size.x > 0) Place(mesh.uvs, island, island, high);
    }
}

}  // namespace veil::bake
