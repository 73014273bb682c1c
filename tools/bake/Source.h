#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Color.h"

namespace veil::bake {

/// A mistake in a source; the message names the file and the entry.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A value in a JSON source that knows where it stands, so that every mistake can be pointed at.
class Entry {
public:
    static Entry Load(const std::filesystem::path& file);
    static Entry Parse(const std::string& text, const std::string& fileName);

    bool Has(const std::string& key) const;
    Entry operator[](const std::string& key) const;
    std::vector<Entry> Items() const;
    /// In the order of the file.
    std::vector<std::pair<std::string, Entry>> Members() const;
    /// Refuses any other key, which is how a misspelt one is found.
    void AllowOnly(const std::vector<std::string>& keys) const;

    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;

    /// T is bool, int, float, std::string, Vec2, Vec3, or Color (written "#RRGGBB").
    template <class T>
    T As() const;
    template <class T>
    T Get(const std::string& key) const {
        return (*this)[key].As<T>();
    }
    template <class T>
    T Get(const std::string& key, const T& fallback) const {
        return Has(key) ? Get<T>(key) : fallback;
    }

    [[noreturn]] void Fail(const std::string& problem) const;

private:
    using Json = nlohmann::ordered_json;

    Entry(std::shared_ptr<const Json> value, std::string file, std::string path);
    Entry Child(const Json& value, const std::string& step) const;
    std::vector<float> Numbers(std::size_t count) const;

    std::shared_ptr<const Json> _value;
    std::string _file;
    std::string _path;
};

template <>
bool Entry::As() const;
template <>
int Entry::As() const;
template <>
float Entry::As() const;
template <>
std::string Entry::As() const;
template <>
Vec2 Entry::As() const;
template <>
Vec3 Entry::As() const;
template <>
Color Entry::As() const;

}  // namespace veil::bake
