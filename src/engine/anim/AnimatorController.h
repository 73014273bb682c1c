#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/NameId.h"

namespace veil {

/// What an animator plays: its parameters, and layers of states joined by transitions. It is a
/// plain description, built in code or read from JSON, and many animators may share one.
struct AnimatorController {
    enum class ParameterType { Float, Int, Bool, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0;  ///< Read as a whole number or a flag by the other types.
    };

    struct Condition {
        enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };

        std::string parameter;
        Mode mode = Mode::If;  ///< If and IfNot test a flag or a trigger; the rest a number.
        float threshold = 0;
    };

    /// A way from one state to another, taken when all its conditions hold at once.
    struct Transition {
        std::string to;                 ///< A state of the same layer.
        float duration = 0.25f;         ///< Seconds of cross-fade.
        std::optional<float> exitTime;  ///< Also waits until the state has played this share.
        std::vector<Condition> conditions;
        bool canTransitionToSelf = false;  ///< For "any state" ways: may restart the state.
    };

    struct State {
        std::string name;
        std::string clip;  ///< A clip of the animator by name; none holds the rest pose.
        float speed = 1;   ///< Times the animator's own speed.
        bool loop = true;
        std::vector<Transition> transitions;
    };

    struct Layer {
        enum class Blending { Override, Additive };

        std::string name;
        float weight = 1;  ///< The first layer always counts in full.
        Blending blending = Blending::Override;
        /// The bones, by object name, that the layer may move; empty is all of them.
        std::vector<std::string> mask;
        bool maskDescendants = false;  ///< A masked bone lets its descendants through too.
        std::vector<State> states;
        std::string defaultState;  ///< Empty is the first state.
        std::vector<Transition> anyState;
    };

    static constexpr const char* FileExtension = ".animator.json";

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    /// Reads {"parameters": [{"name", "type": "float" | "int" | "bool" | "trigger", "default"}],
    /// "layers": [{"name", "weight", "blending": "override" | "additive", "mask": [bone names],
    /// "maskDescendants", "default": state, "states": [{"name", "clip", "speed", "loop",
    /// "transitions"}], "anyState": transitions}]}, where a transition is {"to", "duration",
    /// "exitTime", "canTransitionToSelf", "conditions": [{"parameter", "mode": "if" | "ifNot" |
    /// "greater" | "less" | "equals" | "notEqual", "threshold"}]}. Left-out keys take the
    /// defaults above. Throws DamagedResource when the text is not such a description, or names a
    /// state or parameter that it lacks.
    static AnimatorController FromJson(std::string_view text);
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& file);
    /// One layer with a looping state for each clip, named after it, starting with the first.
    static AnimatorController OneStatePerClip(const std::vector<std::string>& clipNames);

    // Building in code.
    AnimatorController& AddParameter(std::string name, ParameterType type, float value = 0);
    Layer& AddLayer(std::string name, float weight = 1);
};

}  // namespace veil
