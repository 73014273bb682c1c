/*
 * Looks for a resource in memory, then among the recipes, then in the asset folder, and keeps what
 * it finds under its type and path. A failure is not kept, so the next request tries again.
 */
#include "engine/scene/Resources.h"

namespace veil {

std::shared_ptr<void> Resources::Fetch(const Key& key, Need need, const char* extension,
                                       const FileLoader& loader) {
    if (const auto loaded = _loaded.find(key); loaded != _loaded.end()) return loaded->second;

    const std::filesystem::path file = World::Current().AssetFolder() / (key.second + extension);
    std::shared_ptr<void> resource;
    try {
        // A recipe hides a file of the same path, even when the recipe returns null.
        if (const auto recipe = _recipes.find(key); recipe != _recipes.end()) {
            resource = recipe->second();
        } else if (std::error_code error; loader && std::filesystem::exists(file, error)) {
            resource = loader(file);
        }
    } catch (const DamagedResource& damage) {
        const std::string message = fmt::format("{} is damaged: {}", file.string(), damage.what());
        if (need == Need::Required) throw FatalError(message);
        Log::Error("{}", message);
    }
    if (resource) return _loaded[key] = resource;
    if (need == Need::Required) throw FatalError(fmt::format("{} is missing", file.string()));
    return nullptr;
}

// Erasing one entry can drop the last other hold on another, so passes repeat until one erases
// nothing.
void Resources::ReleaseUnused() {
    // One resource may be all that holds another.
    while (
        std::erase_if(_loaded, [](const auto& entry) { return entry.second.use_count() == 1; })) {
    }
}

}  // namespace veil
