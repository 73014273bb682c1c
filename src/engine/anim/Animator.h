#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace veil {

/// Plays clips on the bone objects below its own object, as its controller directs. It writes the
/// bones' local poses in the world's animate step, after the updates, so a late update may still
/// turn a bone. Bones are found once (again after Rebind); a frame allocates nothing.
class Animator : public Component {
public:
    float speed = 1;  ///< Times game time.

    // What it plays.

    /// Takes the place of a clip of the same name.
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    const AnimationClip* FindClip(std::string_view name) const;
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return _clips; }
    /// None plays each clip as a state of its own, the first to begin with.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* Controller() const { return _controller.get(); }
    /// Bones, as paths from this object, that go back to their rest pose every frame even where
    /// no clip moves them, so that what a late update did to them never builds up.
    void SetSkeleton(std::vector<std::string> bonePaths);
    /// Finds the bones and their rest poses again, restarts every layer at its first state and
    /// gives every layer its authored weight. Parameters keep their values.
    void Rebind();

    // Parameters by name. Unknown names and the wrong kind are passed over.

    void SetFloat(NameId name, float value);
    void SetInteger(NameId name, int value);
    void SetBool(NameId name, bool value);
    /// Stays set until a transition that tests it is taken.
    void SetTrigger(NameId name);
    void ResetTrigger(NameId name);
    float GetFloat(NameId name) const;
    int GetInteger(NameId name) const;
    bool GetBool(NameId name) const;  ///< Also tells whether a trigger is waiting.
    bool HasParameter(NameId name) const { return FindParameter(name) >= 0; }

    // Layers.

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    /// -1 when there is no such layer.
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    /// Clamped to 0..1; the first layer always counts in full.
    void SetLayerWeight(int layer, float weight);

    // States.

    /// Starts a state at once, at a share of its length. A layer of -1 is the first that has it.
    void Play(NameId state, int layer = -1, float normalizedTime = 0);
    /// Fades into a state from the start over `seconds`.
    void CrossFade(NameId state, float seconds, int layer = -1);
    /// The state playing, or the one being faded into.
    bool IsInState(NameId state, int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// How many times the current state has played through.
    float NormalizedTime(int layer = 0) const;

    /// Advances the layers by `dt` game seconds and poses the bones. The world calls this.
    void Animate(float dt);

    /// The bone objects it found, in the order in which it writes them.
    std::vector<Object*> Bones() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void CopyTo(Object& copy) const override;

private:
    struct Param {
        NameId id;
        AnimatorController::ParameterType type;
        float value;
    };
    struct CondRun {
        int parameter;
        AnimatorController::Condition::Mode mode;
        float threshold;
    };
    struct TransRun {
        int to;
        float duration;
        float exitTime;  ///< Below 0 when it does not wait.
        bool toSelf;
        std::vector<CondRun> conditions;
    };
    struct StateRun {
        NameId id;
        int clip;  ///< In _clips; -1 for none.
        float speed;
        bool loop;
        std::vector<TransRun> transitions;
    };
    /// A layer as it plays.
    struct LayerRun {
        NameId id{""};
        float weight;
        bool additive;
        std::vector<StateRun> states;
        std::vector<TransRun> anyState;
        int defaultState;
        std::vector<std::uint8_t> allowed;  ///< A bone, whether the mask lets the layer move it.

        int state = -1;
        float time = 0;  ///< Seconds of clip play.
        int next = -1;   ///< The state faded into, or -1.
        float nextTime = 0;
        float fade = 0;  ///< Seconds of the fade gone by.
        float fadeLength = 0;
        bool fromFrozen = false;         ///< The fade starts from `frozen`, not from `state`.
        std::vector<BonePose> frozen;    ///< The pose that an interrupted fade had reached.
        std::vector<BonePose> lastPose;  ///< What the layer gave on the last frame.
    };

    void Compile();
    void BindBones();
    int BoneIndex(std::string_view path);
    int FindParameter(NameId name) const;
    int FindState(const LayerRun& layer, NameId state) const;
    void Step(LayerRun& layer, float dt);
    bool Holds(const TransRun& transition, float before, float after, bool loop) const;
    void Take(LayerRun& layer, const TransRun& transition);
    void Enter(LayerRun& layer, int state, float seconds, float normalizedTime);
    void SampleState(const StateRun& state, float seconds, std::vector<BonePose>& pose,
                     std::uint8_t touchedMark);
    void SampleReference(const StateRun& state, std::vector<BonePose>& pose) const;
    void PoseLayer(LayerRun& layer, std::vector<BonePose>& out);
    float Normalized(const StateRun& state, float seconds) const;
    void EnsureBound();

    std::vector<std::shared_ptr<const AnimationClip>> _clips;
    std::shared_ptr<const AnimatorController> _controller;
    std::vector<std::string> _skeleton;

    bool _bound = false;
    std::vector<Param> _params;
    std::vector<LayerRun> _layers;
    std::vector<Ref<Object>> _bones;
    std::vector<std::string> _bonePaths;
    std::vector<std::vector<int>> _trackBones;  ///< A clip, then a track: its bone or -1.
    std::vector<BonePose> _rest, _out, _a, _b, _ref;
    std::vector<std::uint8_t> _touched;
};

}  // namespace veil
