/*
 * Parses JSON once and hands out entries, each a view of one value together with its file name and
 * its path in the tree. Load goes through Parse, which makes the root entry; operator[], Items and
 * Members reach deeper values through Child. The typed reads check the JSON type before converting
 * and end in Fail on a mismatch, which builds the SourceError from the stored file and path.
 */
#include "bake/Source.h"

#include <fstream>
#include <sstream>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace veil::bake {

Entry::Entry(std::shared_ptr<const Json> value, std::string file, std::string path)
    : _value(std::move(value)), _file(std::move(file)), _path(std::move(path)) {}

Entry Entry::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SourceError(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

Entry Entry::Parse(const std::string& text, const std::string& fileName) {
    try {
        return {std::make_shared<const Json>(Json::parse(text)), fileName, ""};
    } catch (const Json::exception& error) {
        throw SourceError(fileName + ": " + error.what());
    }
}

Entry Entry::Child(const Json& value, const std::string& step) const {
    // The aliasing constructor points at the nested value but shares ownership of the whole tree,
    // so a child stays valid after the root entry is gone. `value` must lie inside that tree.
    return {std::shared_ptr<const Json>(_value, &value), _file, _path + "/" + step};
}

// Also false when the value is not an object, so operator[] then reports a missing key.
bool Entry::Has(const std::string& key) const { return _value->contains(key); }

Entry Entry::operator[](const std::string& key) const {
    if (!Has(key)) Fail(fmt::format("\"{}\" is missing", key));
    return Child(_value->at(key), key);
}

std::vector<Entry> Entry::Items() const {
    if (!IsList()) Fail("expected a list");
    std::vector<Entry> items;
    // The size before the push is the item's index, so paths read "/children/0", "/children/1".
    for (const Json& item : *_value) items.push_back(Child(item, std::to_string(items.size())));
    return items;
}

std::vector<std::pair<std::string, Entry>> Entry::Members() const {
    if (!_value->is_object()) Fail("expected an object");
    std::vector<std::pair<std::string, Entry>> members;
    for (const auto& [key, value] : _value->items()) members.emplace_back(key, Child(value, key));
    return members;
}

void Entry::AllowOnly(const std::vector<std::string>& keys) const {
    for (const auto& [key, member] : Members()) {
        // Failing on the member rather than on this entry puts the unknown key itself in the
        // reported path.
        if (std::ranges::find(keys, key) == keys.end()) member.Fail("unknown key");
    }
}

bool Entry::IsNumber() const { return _value->is_number(); }
bool Entry::IsText() const { return _value->is_string(); }
bool Entry::IsList() const { return _value->is_array(); }

void Entry::Fail(const std::string& problem) const {
    throw SourceError(fmt::format("{}: {}: {}", _file, _path.empty() ? "/" : _path, problem));
}

template <>
bool Entry::As() const {
    if (!_value->is_boolean()) Fail("expected true or false");
    return _value->get<bool>();
}

template <>
int Entry::As() const {
    // 2 passes, but 2.0 is parsed as a floating-point number and refused.
    if (!_value->is_number_integer()) Fail("expected a whole number");
    return _value->get<int>();
}

template <>
float Entry::As() const {
    if (!IsNumber()) Fail("expected a number");
    return _value->get<float>();
}

template <>
std::string Entry::As() const {
    if (!IsText()) Fail("expected a text");
    return _value->get<std::string>();
}

std::vector<float> Entry::Numbers(std::size_t count) const {
    // The exact count is settled here, so the vector reads below can index the result unchecked.
    if (!IsList() || _value->size() != count) Fail(fmt::format("expected {} numbers", count));
    std::vector<float> numbers;
    for (const Entry& item : Items()) numbers.push_back(item.As<float>());
    return numbers;
}

template <>
Vec2 Entry::As() const {
    const std::vector<float> n = Numbers(2);
    return {n[0], n[1]};
}

template <>
Vec3 Entry::As() const {
    const std::vector<float> n = Numbers(3);
    return {n[0], n[1], n[2]};
}

template <>
Color Entry::As() const {
    const std::optional<Color> color = Color::FromHex(As<std::string>());
    if (!color) Fail("expected a colour such as \"#FFAA33\"");
    return *color;
}

}  // namespace veil::bake
