#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/scene/System.h"
#include "engine/store/StoreFile.h"

namespace veil {

/// Typed values by key, kept in "save.dat" in the data folder, mixed with a key that is a build
/// setting so that the file cannot be read or edited by hand. It is no encryption: it keeps
/// casual editing out, and any change to the file is caught and treated as damage. Changes are
/// written by Save, and by themselves when the program loses the focus or ends. Main thread only.
class ObscuredPrefs : public System {
public:
    static constexpr const char* FileName = "save.dat";
    /// The build's own key.
    static const std::string& BuildKey();

    /// An empty folder keeps the values in memory alone.
    explicit ObscuredPrefs(const std::filesystem::path& dataFolder, std::string key = BuildKey());
    /// In the current world's data folder.
    ObscuredPrefs();

    // A value read as another type than it was stored as reads as the fallback.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    double GetDouble(const std::string& key, double fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    /// Only a stored true reads as true.
    bool GetBool(const std::string& key, bool fallback = false) const;
    void SetInt(const std::string& key, int value) { Set(key, value); }
    void SetFloat(const std::string& key, float value) { Set(key, value); }
    void SetDouble(const std::string& key, double value) { Set(key, value); }
    void SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }
    void SetBool(const std::string& key, bool value) { Set(key, value); }

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);
    void DeleteAll();
    /// Writes the changes; false when that failed, which was logged, and the values stay unsaved.
    bool Save();
    bool Unsaved() const { return _unsaved; }

    // The file's form, for tools and tests.
    using Value = std::variant<int, float, std::string, bool, double>;
    using Values = std::map<std::string, Value>;
    static std::string Encode(const Values& values, const std::string& key);
    /// Nothing when the bytes were not made by Encode with this key, or were changed since.
    static std::optional<Values> Decode(const std::string& bytes, const std::string& key);

private:
    template <class T>
    T Get(const std::string& key, T fallback) const {
        const auto found = _values.find(key);
        if (found == _values.end()) return fallback;
        const T* value = std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
    void Set(const std::string& key, Value value);
    void OnSuspend() override {
        if (_unsaved) Save();
    }

    std::string _key;
    StoreFile _file;
    Values _values;
    bool _unsaved = false;
};

}  // namespace veil
