#pragma once

#include <map>
#include <string>

#include "engine/scene/System.h"
#include "engine/store/StoreFile.h"

namespace veil {

/// Integer settings by key, kept in "prefs.json" in the data folder as one flat JSON object.
/// Changes are written by Save, and by themselves when the program loses the focus or ends. Main
/// thread only.
class PlainPrefs : public System {
public:
    static constexpr const char* FileName = "prefs.json";

    /// An empty folder keeps the values in memory alone.
    explicit PlainPrefs(const std::filesystem::path& dataFolder);
    /// In the current world's data folder.
    PlainPrefs();

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the changes; false when that failed, which was logged, and the values stay unsaved.
    bool Save();
    bool Unsaved() const { return _unsaved; }

private:
    void OnSuspend() override {
        if (_unsaved) Save();
    }

    StoreFile _file;
    std::map<std::string, int> _values;
    bool _unsaved = false;
};

}  // namespace veil
