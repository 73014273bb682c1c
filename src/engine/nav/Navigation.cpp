#include "engine/nav/Navigation.h"

namespace veil {

class NavMeshData {};

struct Navigation::Instance {
    NavInstance id = 0;
    std::shared_ptr<const NavMeshData> data;
};

Navigation::Navigation() = default;
Navigation::~Navigation() = default;

std::vector<NavSource> Navigation::CollectSources(Object*) { return {}; }

Bounds Navigation::SourceBounds(std::span<const NavSource>) { return {}; }

std::shared_ptr<NavMeshData> Navigation::Build(const NavBuildSettings&, std::span<const NavSource>,
                                               const Bounds&) {
    return nullptr;
}

NavInstance Navigation::Add(std::shared_ptr<const NavMeshData> data) {
    if (!data) return 0;
    auto instance = std::make_unique<Instance>();
    instance->id = ++_lastId;
    instance->data = std::move(data);
    _instances.push_back(std::move(instance));
    return _lastId;
}

void Navigation::Remove(NavInstance instance) {
    std::erase_if(_instances, [&](const auto& known) { return known->id == instance; });
}

bool Navigation::Contains(NavInstance instance) const {
    return std::ranges::any_of(_instances,
                               [&](const auto& known) { return known->id == instance; });
}

void Navigation::RemoveAllData() { _instances.clear(); }

NavInstance Navigation::Bake(const NavBuildSettings& settings, Object* root) {
    const std::vector<NavSource> sources = CollectSources(root);
    return Add(Build(settings, sources, SourceBounds(sources)));
}

bool Navigation::SamplePosition(const Vec3&, float, NavHit& hit) const {
    hit = {};
    return false;
}

bool Navigation::CalculatePath(const Vec3&, const Vec3&, NavPath& path) const {
    path.Clear();
    return false;
}

bool Navigation::Raycast(const Vec3&, const Vec3&, NavHit& hit) const {
    hit = {};
    return false;
}

NavTriangulation Navigation::Triangulate() const { return {}; }

}  // namespace veil
