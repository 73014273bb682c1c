// What game code adds to the driver's answers: fields of `state` and `get`, and names such as
// "@player".
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace veil {
class Object;
}

namespace veil::playtest {

using Json = nlohmann::ordered_json;

/// Fills in fields of a `state` answer that apply now; leaves the answer alone otherwise.
using StateFields = std::function<void(Json& answer)>;
/// Fills in fields of a `get` answer for the object, where they apply.
using ObjectFields = std::function<void(Object& object, Json& answer)>;
/// The object that a name beginning with "@" stands for, or none.
using NameResolver = std::function<Object*()>;

void AddStateFields(StateFields fields);
void AddObjectFields(ObjectFields fields);
void AddName(const std::string& name, NameResolver resolve);

/// Adds the game's own fields and names. Defined beside the driver, with the game's code.
void RegisterGameFields();

// For the driver.
void FillState(Json& answer);
void FillObject(Object& object, Json& answer);
/// Nothing when no resolver has that name; a null object when it has, but stands for none now.
std::optional<Object*> ResolveName(const std::string& name);

/// A vector or colour as an array, rounded so that answers are short and repeat exactly.
Json Numbers(std::initializer_list<float> values);
double Round(double value);

}  // namespace veil::playtest
