/*
 * Keeps the callbacks that game code registers and runs them to build the driver's answers. They
 * sit in one registry shared by the whole process, so registration has to come before the first
 * answer that needs them. State and object callbacks run in the order they were added, and where
 * two assign the same key the later value stands.
 */
#include "Fields.h"

#include <cmath>
#include <map>
#include <vector>

namespace veil::playtest {

namespace {

struct Registry {
    std::vector<StateFields> state;
    std::vector<ObjectFields> object;
    std::map<std::string, NameResolver> names;
};

// Built on the first call, so it is ready however early something registers.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void AddStateFields(StateFields fields) { TheRegistry().state.push_back(std::move(fields)); }

void AddObjectFields(ObjectFields fields) { TheRegistry().object.push_back(std::move(fields)); }

void AddName(const std::string& name, NameResolver resolve) {
    // A second resolver under the same name replaces the first.
    TheRegistry().names[name] = std::move(resolve);
}

void FillState(Json& answer) {
    for (const StateFields& fields : TheRegistry().state) fields(answer);
}

void FillObject(Object& object, Json& answer) {
    for (const ObjectFields& fields : TheRegistry().object) fields(object, answer);
}

std::optional<Object*> ResolveName(const std::string& name) {
    const auto found = TheRegistry().names.find(name);
    if (found == TheRegistry().names.end()) return std::nullopt;
    return found->second();
}

double Round(double value) {
    // Keeps four decimals: 0.12345678 gives 1234.5678, then 1235, then 0.1235.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    return rounded == 0 ? 0.0 : rounded;  // no "-0"
}

Json Numbers(std::initializer_list<float> values) {
    Json array = Json::array();
    for (const float value : values) array.push_back(Round(value));
    return array;
}

}  // namespace veil::playtest
