/*
 * Keeps typed values in a map and turns them into the bytes of a save file and back. Encode writes
 * the mark, then a keyed sum of the plain JSON, then the JSON mixed with the key. Decode takes
 * these apart in turn and gives nothing if a check fails. The constructor loads the file through
 * Decode; Set and the deletions only change the map and raise the unsaved flag, which Save clears
 * once the write succeeds.
 */
#include "engine/store/ObscuredPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

#ifndef VEILSKIN_STORE_KEY
// Stands in when the build sets no key. Changing the key makes files written under the old one
// fail the sum in Decode.
#define VEILSKIN_STORE_KEY "veilskin"
#endif

namespace veil {

namespace {

using Json = nlohmann::json;

constexpr std::string_view Magic = "VSv1";
constexpr std::size_t SumSize = 8;

// Passing an earlier result as `hash` carries on from it, which is how Sum chains key and text.
std::uint64_t Fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull) {
    // Without the cast, a negative char would be sign-extended and flip the upper bits too.
    for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

/// Mixes the bytes with a stream drawn from the key; the same call undoes it.
void Mix(std::string& bytes, const std::string& key) {
    std::uint64_t state = Fnv1a(key);
    // Each stream number covers eight bytes, and the last may cover fewer: 13 bytes take 8, then
    // 5.
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        for (std::size_t j = i; j < std::min(i + 8, bytes.size()); ++j, z >>= 8) {
            bytes[j] = static_cast<char>(bytes[j] ^ static_cast<char>(z & 0xFF));
        }
    }
}

/// A sum that changes with the key as well as the text, so that another build's file is caught.
std::string Sum(const std::string& plain, const std::string& key) {
    std::uint64_t sum = Fnv1a(plain, Fnv1a(key));
    std::string bytes(SumSize, '\0');
    // Lowest byte first by shifting, so the file is the same whatever the machine's byte order.
    for (char& byte : bytes) byte = static_cast<char>(sum & 0xFF), sum >>= 8;
    return bytes;
}

Json ToJson(const ObscuredPrefs::Value& value) {
    return std::visit(
        [](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            // JSON has one kind of number, so the tag keeps int, float and double apart: the int 5
            // becomes ["i",5].
            const char* type = std::is_same_v<T, int>      ? "i"
                               : std::is_same_v<T, float>  ? "f"
                               : std::is_same_v<T, double> ? "d"
                               : std::is_same_v<T, bool>   ? "b"
                                                           : "s";
            return Json::array({type, v});
        },
        value);
}

std::optional<ObscuredPrefs::Value> FromJson(const Json& json) {
    // Shape and type are checked before each conversion, since the library throws on a mismatch.
    // An entry such as ["i",2.5] gives nothing.
    if (!json.is_array() || json.size() != 2 || !json[0].is_string()) return std::nullopt;
    const std::string type = json[0];
    const Json& v = json[1];
    if (type == "i" && v.is_number_integer()) return ObscuredPrefs::Value(v.get<int>());
    if (type == "f" && v.is_number()) return ObscuredPrefs::Value(v.get<float>());
    if (type == "d" && v.is_number()) return ObscuredPrefs::Value(v.get<double>());
    if (type == "b" && v.is_boolean()) return ObscuredPrefs::Value(v.get<bool>());
    if (type == "s" && v.is_string()) return ObscuredPrefs::Value(v.get<std::string>());
    return std::nullopt;
}

std::filesystem::path FileIn(const std::filesystem::path& folder) {
    // An empty folder must stay empty: joined with the name it would become a file in the working
    // directory.
    return folder.empty() ? folder : folder / ObscuredPrefs::FileName;
}

}  // namespace

const std::string& ObscuredPrefs::BuildKey() {
    static const std::string key = VEILSKIN_STORE_KEY;
    return key;
}

std::string ObscuredPrefs::Encode(const Values& values, const std::string& key) {
    Json json = Json::object();
    for (const auto& [name, value] : values) json[name] = ToJson(value);
    const std::string plain = json.dump();
    // A copy, because Mix works in place and the sum is taken over the plain text.
    std::string mixed = plain;
    Mix(mixed, key);
    return std::string(Magic) + Sum(plain, key) + mixed;
}

std::optional<ObscuredPrefs::Values> ObscuredPrefs::Decode(const std::string& bytes,
                                                           const std::string& key) {
    // The shortest length allowed is 4 + 8 = 12 bytes, which also keeps the substr calls below in
    // range.
    if (bytes.size() < Magic.size() + SumSize || !bytes.starts_with(Magic)) return std::nullopt;
    std::string plain = bytes.substr(Magic.size() + SumSize);
    Mix(plain, key);
    if (Sum(plain, key) != bytes.substr(Magic.size(), SumSize)) return std::nullopt;
    // With exceptions off, text that does not parse gives a discarded value, which the object test
    // then turns away.
    const Json json = Json::parse(plain, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    Values values;
    for (const auto& [name, entry] : json.items()) {
        auto value = FromJson(entry);
        // One bad entry rejects the whole file, so a partly read set of values is never returned.
        if (!value) return std::nullopt;
        values.emplace(name, std::move(*value));
    }
    return values;
}

// The check reads `_key` through `this`, so `_key` must stay declared before `_file`.
ObscuredPrefs::ObscuredPrefs(const std::filesystem::path& dataFolder, std::string key)
    : _key(std::move(key)), _file(FileIn(dataFolder), [this](const std::string& bytes) {
          return Decode(bytes, _key).has_value();
      }) {
    // Decode's result is used without a test, so this relies on Load returning only bytes that
    // pass the check given above.
    if (const auto bytes = _file.Load()) _values = *Decode(*bytes, _key);
}

ObscuredPrefs::ObscuredPrefs() : ObscuredPrefs(World::Current().DataFolder()) {}

int ObscuredPrefs::GetInt(const std::string& key, int fallback) const { return Get(key, fallback); }

float ObscuredPrefs::GetFloat(const std::string& key, float fallback) const {
    return Get(key, fallback);
}

double ObscuredPrefs::GetDouble(const std::string& key, double fallback) const {
    return Get(key, fallback);
}

std::string ObscuredPrefs::GetString(const std::string& key, const std::string& fallback) const {
    return Get(key, fallback);
}

bool ObscuredPrefs::GetBool(const std::string& key, bool fallback) const {
    return Get(key, fallback);
}

void ObscuredPrefs::Set(const std::string& key, Value value) {
    const auto found = _values.find(key);
    // Equality covers the type as well: storing the float 1 over the int 1 is a change.
    if (found != _values.end() && found->second == value) return;
    _values.insert_or_assign(key, std::move(value));
    _unsaved = true;
}

// The flag is only ever added to here, so deleting a missing key does not hide earlier changes.
void ObscuredPrefs::DeleteKey(const std::string& key) { _unsaved |= _values.erase(key) > 0; }

void ObscuredPrefs::DeleteAll() {
    _unsaved |= !_values.empty();
    _values.clear();
}

bool ObscuredPrefs::Save() {
    if (!_unsaved) return true;
    // On failure the flag stays up, so the next Save or OnSuspend tries again.
    if (!_file.Save(Encode(_values, _key))) return false;
    _unsaved = false;
    return true;
}

}  // namespace veil
