#include "services/LocalSettings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

using nlohmann::json;

// With the list ["rewarded"], "rewarded" matches and "banner" does not; an empty list matches
// nothing, so by default each format fills and shows.
bool Names(const std::vector<std::string>& list, std::string_view format) {
    return std::ranges::any_of(list,
                               [&](const std::string& n) { return n == format || n == "all"; });
}

/// Reads `key` into `value` when present; a value of the wrong kind throws.
template <class T>
void Read(const json& object, const char* key, T& value) {
    // Numbers convert among themselves without an error: 32.7 read into an int becomes 32.
    if (const auto found = object.find(key); found != object.end()) value = found->get<T>();
}

// Overload resolution prefers this non-template version for an ad section. Fields absent from the
// section keep their defaults, and unknown keys are ignored.
void Read(const json& object, const char* key, LocalAdBehaviour& ad) {
    const auto found = object.find(key);
    if (found == object.end()) return;
    if (!found->is_object()) throw std::invalid_argument(fmt::format("\"{}\" is no object", key));
    Read(*found, "loadDelay", ad.loadDelay);
    Read(*found, "noFill", ad.noFill);
    Read(*found, "failShow", ad.failShow);
    Read(*found, "revenue", ad.revenue);
}

}  // namespace

bool LocalAdBehaviour::Fills(std::string_view format) const { return !Names(noFill, format); }

bool LocalAdBehaviour::Shows(std::string_view format) const { return !Names(failShow, format); }

LocalBehaviour LocalBehaviour::Parse(const std::string& text) {
    LocalBehaviour behaviour;
    try {
        const json file = json::parse(text);
        if (!file.is_object()) throw std::invalid_argument("the file holds no object");
        Read(file, "mediation", behaviour.mediation);
        Read(file, "network", behaviour.network);
        Read(file, "native", behaviour.native);
        Read(file, "initDelay", behaviour.initDelay);
        Read(file, "apiLevel", behaviour.apiLevel);
        Read(file, "permissionGranted", behaviour.permissionGranted);
        Read(file, "grantPermission", behaviour.grantPermission);
        Read(file, "socialInitialises", behaviour.socialInitialises);
        Read(file, "dependencies", behaviour.dependencies);
        Read(file, "fetch", behaviour.fetch);
        Read(file, "fetchDelay", behaviour.fetchDelay);
        if (const auto update = file.find("update"); update != file.end()) {
            if (!update->is_object()) throw std::invalid_argument("\"update\" is no object");
            Read(*update, "available", behaviour.update.available);
            Read(*update, "check", behaviour.update.check);
            Read(*update, "download", behaviour.update.download);
            Read(*update, "complete", behaviour.update.complete);
            Read(*update, "delay", behaviour.update.delay);
        }
    } catch (const json::exception& error) {
        // Get catches std::invalid_argument alone, and the library's exceptions do not derive from
        // it, so they are translated here.
        throw std::invalid_argument(error.what());
    }
    return behaviour;
}

const LocalBehaviour& LocalServiceSettings::Get() {
    // The flag is set before the file is touched, so a missing or malformed file is neither read
    // nor warned about again. After Set the file is not read at all.
    if (std::exchange(_read, true)) return _behaviour;
    const std::filesystem::path folder = World::Current().DataFolder();
    if (folder.empty()) return _behaviour;
    const auto text = ReadFile(folder / FileName);
    if (!text) return _behaviour;
    try {
        // The assignment happens only if Parse returns, so one bad value late in the file discards
        // the good ones before it too.
        _behaviour = LocalBehaviour::Parse(*text);
    } catch (const std::invalid_argument& error) {
        Log::Warning("{} is malformed, so the services behave as by default: {}", FileName,
                     error.what());
    }
    return _behaviour;
}

const LocalBehaviour& LocalSettings() { return World::Current().Use<LocalServiceSettings>().Get(); }

}  // namespace veil
