/*
 * Turns JSON text or a file into an AnimatorController, and offers small helpers that build one in
 * code. Reading goes in two passes: first the Read functions copy the parsed values into plain
 * structs, then Check looks up the state and parameter names they refer to, since a transition may
 * name a state that comes later in the text. Damaged syntax, wrong value types, unknown words and
 * dangling names all leave FromJson as DamagedResource. Controllers built in code do not go
 * through Check.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/scene/Resources.h"

namespace veil {
namespace {

using Json = nlohmann::json;
using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;
using Blending = AnimatorController::Layer::Blending;

// Being [[noreturn]], it lets Pick end on a call to it without returning a value.
[[noreturn]] void Fail(const std::string& what) { throw DamagedResource(what); }

// Matches the whole word, case included, against a short table. A value that is not a string makes
// get throw a Json exception, which FromJson turns into DamagedResource.
template <class T>
T Pick(const Json& value, std::initializer_list<std::pair<const char*, T>> names,
       const char* what) {
    const std::string text = value.get<std::string>();
    for (const auto& [name, choice] : names) {
        if (text == name) return choice;
    }
    Fail(fmt::format("unknown {} '{}'", what, text));
}

AnimatorController::Condition ReadCondition(const Json& json) {
    AnimatorController::Condition c;
    c.parameter = json.at("parameter").get<std::string>();
    // The fallback is a Json string, so a left-out mode goes through the same table as a written
    // one.
    c.mode = Pick<Mode>(json.value("mode", Json("if")),
                        {{"if", Mode::If},
                         {"ifNot", Mode::IfNot},
                         {"greater", Mode::Greater},
                         {"less", Mode::Less},
                         {"equals", Mode::Equals},
                         {"notEqual", Mode::NotEqual}},
                        "condition");
    c.threshold = json.value("threshold", 0.0f);
    return c;
}

std::vector<AnimatorController::Transition> ReadTransitions(const Json& json) {
    std::vector<AnimatorController::Transition> out;
    for (const Json& item : json) {
        AnimatorController::Transition t;
        t.to = item.at("to").get<std::string>();
        // The struct's own initial value serves as the fallback, so the default length is kept in
        // the header alone.
        t.duration = item.value("duration", t.duration);
        // A null exitTime counts as left out, so the optional stays empty. The contains test has
        // to come first, because operator[] on a const Json must not be given a missing key.
        if (item.contains("exitTime") && !item["exitTime"].is_null()) {
            t.exitTime = item["exitTime"].get<float>();
        }
        t.canTransitionToSelf = item.value("canTransitionToSelf", false);
        for (const Json& c : item.value("conditions", Json::array())) {
            t.conditions.push_back(ReadCondition(c));
        }
        out.push_back(std::move(t));
    }
    return out;
}

AnimatorController::Layer ReadLayer(const Json& json) {
    AnimatorController::Layer layer;
    layer.name = json.at("name").get<std::string>();
    layer.weight = json.value("weight", 1.0f);
    layer.blending = Pick<Blending>(
        json.value("blending", Json("override")),
        {{"override", Blending::Override}, {"additive", Blending::Additive}}, "blending");
    layer.mask = json.value("mask", std::vector<std::string>{});
    layer.maskDescendants = json.value("maskDescendants", false);
    layer.defaultState = json.value("default", std::string{});
    for (const Json& item : json.value("states", Json::array())) {
        AnimatorController::State state;
        state.name = item.at("name").get<std::string>();
        state.clip = item.value("clip", std::string{});
        state.speed = item.value("speed", 1.0f);
        state.loop = item.value("loop", true);
        state.transitions = ReadTransitions(item.value("transitions", Json::array()));
        layer.states.push_back(std::move(state));
    }
    layer.anyState = ReadTransitions(json.value("anyState", Json::array()));
    return layer;
}

/// The names that the description refers to must be there.
void Check(const AnimatorController& controller) {
    // Captures the controller by reference and scans its list on each call, so parameters must all
    // be read before Check runs.
    const auto hasParameter = [&](const std::string& name) {
        return std::ranges::any_of(controller.parameters,
                                   [&](const auto& p) { return p.name == name; });
    };
    for (const AnimatorController::Layer& layer : controller.layers) {
        const auto hasState = [&](const std::string& name) {
            return std::ranges::any_of(layer.states, [&](const auto& s) { return s.name == name; });
        };
        // An empty name passes because it stands for the first state, so a layer without any
        // states passes too.
        if (!layer.defaultState.empty() && !hasState(layer.defaultState)) {
            Fail(fmt::format("layer '{}' starts in a state '{}' that it lacks", layer.name,
                             layer.defaultState));
        }
        // Shared by the any-state ways and those of each state. It looks only in the current
        // layer: if "Run" exists in layer 0 alone, a transition to "Run" in layer 1 fails.
        const auto check = [&](const std::vector<AnimatorController::Transition>& ways) {
            for (const AnimatorController::Transition& t : ways) {
                if (!hasState(t.to)) {
                    Fail(fmt::format("layer '{}' has no state '{}'", layer.name, t.to));
                }
                for (const AnimatorController::Condition& c : t.conditions) {
                    if (!hasParameter(c.parameter)) {
                        Fail(fmt::format("there is no parameter '{}'", c.parameter));
                    }
                }
            }
        };
        check(layer.anyState);
        for (const AnimatorController::State& state : layer.states) check(state.transitions);
    }
}

}  // namespace

AnimatorController AnimatorController::FromJson(std::string_view text) {
    AnimatorController controller;
    try {
        const Json json = Json::parse(text);
        for (const Json& item : json.value("parameters", Json::array())) {
            Parameter p;
            p.name = item.at("name").get<std::string>();
            // The type has no fallback: at throws when the key is missing, unlike the optional
            // keys read with value.
            p.type = Pick<Type>(item.at("type"),
                                {{"float", Type::Float},
                                 {"int", Type::Int},
                                 {"bool", Type::Bool},
                                 {"trigger", Type::Trigger}},
                                "parameter type");
            // Parameters of every type keep their default in one float: true becomes 1, false 0,
            // and an int default of 3 becomes 3.0. A left-out default is 0, which also reads as
            // false.
            const Json value = item.value("default", Json(0));
            p.defaultValue =
                value.is_boolean() ? (value.get<bool>() ? 1.0f : 0.0f) : value.get<float>();
            controller.parameters.push_back(std::move(p));
        }
        for (const Json& item : json.value("layers", Json::array())) {
            controller.layers.push_back(ReadLayer(item));
        }
    } catch (const Json::exception& error) {
        Fail(error.what());
    }
    Check(controller);
    return controller;
}

// An unreadable file throws the same exception as a damaged one, so callers never get a null
// pointer back.
std::shared_ptr<AnimatorController> AnimatorController::LoadFile(
    const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadFile(file);
    if (!text) Fail("it cannot be read");
    return std::make_shared<AnimatorController>(FromJson(*text));
}

// Given "Idle" and "Run", this makes one layer whose states Idle and Run each play the clip of the
// same name, with no transitions between them. The default state stays empty, so Idle comes first.
// An empty list still gives the layer, but without states.
AnimatorController AnimatorController::OneStatePerClip(const std::vector<std::string>& clipNames) {
    AnimatorController controller;
    Layer& layer = controller.AddLayer("Base");
    for (const std::string& name : clipNames) layer.states.push_back({.name = name, .clip = name});
    return controller;
}

AnimatorController& AnimatorController::AddParameter(std::string name, ParameterType type,
                                                     float value) {
    parameters.push_back({std::move(name), type, value});
    return *this;
}

// The returned reference points into the layers vector, so a further AddLayer may move the storage
// and leave it dangling. Fill in one layer before adding the next.
AnimatorController::Layer& AnimatorController::AddLayer(std::string name, float weight) {
    Layer& layer = layers.emplace_back();
    layer.name = std::move(name);
    layer.weight = weight;
    return layer;
}

}  // namespace veil
