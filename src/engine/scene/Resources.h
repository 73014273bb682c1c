#pragma once

#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

/// Thrown by a type's LoadFile for a file that is there but cannot be used.
struct DamagedResource : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Shared things by path, such as "Sfx/Win": defined in code, or else files in the asset folder.
///
/// A type that comes from files has a `FileExtension` and a
/// `static std::shared_ptr<T> LoadFile(const std::filesystem::path&)`.
class Resources : public System {
public:
    /// `make` runs whenever the resource is asked for and is not in memory.
    template <class T>
    void Define(const std::string& path, std::function<std::shared_ptr<T>()> make) {
        _recipes[{typeid(T), path}] = std::move(make);
    }

    /// None when it is missing, and when it is damaged, which is logged.
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return Fetch<T>(path, Need::Optional);
    }
    /// For what a scene cannot be built without: missing or damaged, it is a FatalError.
    template <class T>
    std::shared_ptr<T> Require(const std::string& path) {
        return Fetch<T>(path, Need::Required);
    }

    /// Lets go of everything that nothing else holds.
    void ReleaseUnused();
    std::size_t LoadedCount() const { return _loaded.size(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    using FileLoader = std::function<std::shared_ptr<void>(const std::filesystem::path&)>;

    enum class Need { Optional, Required };

    template <class T>
    std::shared_ptr<T> Fetch(const std::string& path, Need need) {
        const Key key{typeid(T), path};
        if constexpr (requires { T::FileExtension; }) {
            return std::static_pointer_cast<T>(Fetch(key, need, T::FileExtension, T::LoadFile));
        } else {
            return std::static_pointer_cast<T>(Fetch(key, need, "", nullptr));
        }
    }
    std::shared_ptr<void> Fetch(const Key& key, Need need, const char* extension,
                                const FileLoader& loader);

    std::map<Key, std::function<std::shared_ptr<void>()>> _recipes;
    std::map<Key, std::shared_ptr<void>> _loaded;
};

template <class T>
std::shared_ptr<T> LoadResource(const std::string& path) {
    return Use<Resources>().Load<T>(path);
}

template <class T>
std::shared_ptr<T> RequireResource(const std::string& path) {
    return Use<Resources>().Require<T>(path);
}

}  // namespace veil
