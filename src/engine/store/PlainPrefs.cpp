/*
 * Holds integer settings in a map and stores them as JSON text through a StoreFile. The
 * constructor fills the map from the stored text, and lookups and edits then touch the map alone.
 * Edits that change something raise _unsaved, which Save lowers once the file is written.
 */
#include "engine/store/PlainPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {

namespace {

using Json = nlohmann::json;

/// One flat object of integers; anything else is a damaged file.
std::optional<std::map<std::string, int>> Parse(const std::string& text) {
    // With exceptions off, malformed text yields a discarded value, which the object test below
    // refuses.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    std::map<std::string, int> values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_number_integer()) return std::nullopt;
        const auto number = value.get<std::int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
        values[key] = static_cast<int>(number);
    }
    return values;
}

// An empty folder must stay an empty path; joined with the name it would point into the working
// directory.
std::filesystem::path FileIn(const std::filesystem::path& folder) {
    return folder.empty() ? folder : folder / PlainPrefs::FileName;
}

}  // namespace

PlainPrefs::PlainPrefs(const std::filesystem::path& dataFolder)
    : _file(FileIn(dataFolder), [](const std::string& text) { return Parse(text).has_value(); }) {
    // Load returns only text that passed the check, which is Parse itself, so the dereference has
    // a value.
    if (const auto text = _file.Load()) _values = *Parse(*text);
}

PlainPrefs::PlainPrefs() : PlainPrefs(World::Current().DataFolder()) {}

int PlainPrefs::GetInt(const std::string& key, int fallback) const {
    const auto found = _values.find(key);
    return found == _values.end() ? fallback : found->second;
}

void PlainPrefs::SetInt(const std::string& key, int value) {
    // A new key counts as a change even when its value equals the fallback a reader would pass.
    const auto [at, added] = _values.try_emplace(key, value);
    if (!added && at->second == value) return;
    at->second = value;
    _unsaved = true;
}

void PlainPrefs::DeleteKey(const std::string& key) { _unsaved |= _values.erase(key) > 0; }

void PlainPrefs::DeleteAll() {
    _unsaved |= !_values.empty();
    _values.clear();
}

bool PlainPrefs::Save() {
    if (!_unsaved) return true;
    Json json = Json::object();
    for (const auto& [key, value] : _values) json[key] = value;
    if (!_file.Save(json.dump(2) + "\n")) return false;
    _unsaved = false;
    return true;
}

}  // namespace veil
