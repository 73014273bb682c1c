/*
 * Runs a state machine per layer over animation clips and writes the mixed pose to the bones.
 * Compile turns the controller, or a stand-by one made from the clip names, into layers and
 * parameters that refer to each other by index. BindBones then resolves track paths to objects and
 * sizes the pose buffers, and Animate does this late, whenever _bound is false. Each Animate steps
 * all layers before it poses them in order, each on top of the result so far. The buffers _a, _b,
 * _ref and _touched are scratch space that the layers share, overwritten by each PoseLayer call.
 */
#include "engine/anim/Animator.h"

#include <unordered_map>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace veil {
namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::Condition::Mode;

/// Marks in the touched list: which of the two sampled states keyed a bone.
constexpr std::uint8_t FromSource = 1;
// The marks are separate bits, so a bone keyed by both states holds 3.
constexpr std::uint8_t FromTarget = 2;

// "mixamorig:Hips/mixamorig:Spine" gives "mixamorig:Spine"; a path without a slash is returned
// whole.
std::string_view LastName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

void Mix(BonePose& into, const BonePose& toward, float t) {
    into.position = Lerp(into.position, toward.position, t);
    into.rotation = Slerp(into.rotation, toward.rotation, t);
    into.scale = Lerp(into.scale, toward.scale, t);
}

/// Adds what took `reference` to `moved`, scaled by `weight`, on top of `into`.
void AddDifference(BonePose& into, const BonePose& moved, const BonePose& reference, float weight) {
    into.position += (moved.position - reference.position) * weight;
    // The turn is taken in the reference's own frame and applied on the right of `into`, so it
    // acts in the bone's local axes whatever the layers below did.
    const Quat turn = glm::normalize(glm::conjugate(reference.rotation) * moved.rotation);
    into.rotation = glm::normalize(into.rotation * Slerp(Quat{}, turn, weight));
    // Scale differences are ratios: from 1 to 1.2 at weight 0.5 multiplies by 1.1. The floor keeps
    // a zero reference scale from dividing by zero.
    const Vec3 ratio = moved.scale / glm::max(glm::abs(reference.scale), Vec3(1e-6f));
    into.scale *= Lerp(Vec3(1), ratio, weight);
}

}  // namespace

// What it plays.

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    // Clips are matched by name, so a second clip of the same name takes over the slot of the
    // first. Compiling again puts the layers back to their default states and authored weights;
    // only parameter values carry over.
    if (!clip) return;
    const auto same =
        std::ranges::find_if(_clips, [&](const auto& c) { return c->name == clip->name; });
    if (same != _clips.end()) {
        *same = std::move(clip);
    } else {
        _clips.push_back(std::move(clip));
    }
    Compile();
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const auto& clip : _clips) {
        if (clip->name == name) return clip.get();
    }
    return nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    _controller = std::move(controller);
    Compile();
}

// Only the binding goes stale here: states, times and weights stay as they are, and the next
// Animate looks the bones up again.
void Animator::SetSkeleton(std::vector<std::string> bonePaths) {
    _skeleton = std::move(bonePaths);
    _bound = false;
}

void Animator::Rebind() {
    Compile();
    BindBones();
}

void Animator::EnsureBound() {
    if (!_bound) BindBones();
}

// Builds _params and _layers from the description, resolving names to indices once so that
// stepping needs no name lookups. The order matters: parameters come first, as the conditions of
// transitions refer to them by index.
void Animator::Compile() {
    std::vector<std::string> clipNames;
    for (const auto& clip : _clips) clipNames.push_back(clip->name);
    const AnimatorController fallback = AnimatorController::OneStatePerClip(clipNames);
    const AnimatorController& source = _controller ? *_controller : fallback;

    // Values already set survive a new description.
    std::vector<Param> params;
    for (const AnimatorController::Parameter& p : source.parameters) {
        const int old = FindParameter(NameId(p.name));
        // A value survives only if the type is unchanged; a parameter that went from Float to Bool
        // starts from its default.
        const bool keep = old >= 0 && _params[old].type == p.type;
        params.push_back({NameId(p.name), p.type, keep ? _params[old].value : p.defaultValue});
    }
    // Swapped in only after the loop, which still looks up old values in _params, and before the
    // layers, whose conditions need the new indices.
    _params = std::move(params);

    const auto clipIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < _clips.size(); ++i) {
            if (_clips[i]->name == name) return static_cast<int>(i);
        }
        // An empty name is a state without a clip, which is allowed and so gives no warning.
        if (!name.empty()) Log::Warning("Animator: there is no clip '{}'", name);
        return -1;
    };

    _layers.clear();
    for (const AnimatorController::Layer& layer : source.layers) {
        LayerRun& run = _layers.emplace_back();
        run.id = NameId(layer.name);
        run.weight = Clamp01(layer.weight);
        run.additive = layer.blending == AnimatorController::Layer::Blending::Additive;
        const auto stateIndex = [&](const std::string& name) {
            for (std::size_t i = 0; i < layer.states.size(); ++i) {
                if (layer.states[i].name == name) return static_cast<int>(i);
            }
            return -1;
        };
        const auto compile = [&](const std::vector<AnimatorController::Transition>& from) {
            std::vector<TransRun> out;
            for (const AnimatorController::Transition& t : from) {
                // An exit time of -1 stands for none. Authored negative ones are raised to 0 so
                // that they cannot be mistaken for it.
                TransRun compiled{stateIndex(t.to),
                                  std::max(t.duration, 0.0f),
                                  t.exitTime ? std::max(*t.exitTime, 0.0f) : -1.0f,
                                  t.canTransitionToSelf,
                                  {}};
                bool usable = compiled.to >= 0;
                for (const AnimatorController::Condition& c : t.conditions) {
                    const int parameter = FindParameter(NameId(c.parameter));
                    // One unknown parameter drops the whole transition, so Holds and Take can
                    // index _params without a check.
                    usable = usable && parameter >= 0;
                    compiled.conditions.push_back({parameter, c.mode, c.threshold});
                }
                if (usable) {
                    out.push_back(std::move(compiled));
                } else {
                    Log::Warning("Animator: layer '{}' has a way to '{}' that cannot be taken",
                                 layer.name, t.to);
                }
            }
            return out;
        };
        for (const AnimatorController::State& state : layer.states) {
            run.states.push_back({NameId(state.name), clipIndex(state.clip), state.speed,
                                  state.loop, compile(state.transitions)});
        }
        run.anyState = compile(layer.anyState);
        // An unknown default state falls back to the first one; -1 is left for a layer without
        // states, which Step and PoseLayer skip.
        run.defaultState = layer.states.empty() ? -1 : std::max(stateIndex(layer.defaultState), 0);
        run.state = run.defaultState;
    }
    // The new layers have empty pose buffers and the clip indices may have changed, so nothing may
    // be posed until BindBones has run.
    _bound = false;
}

// Finds the bone for a path and appends it on first sight, keeping _bonePaths and _bones in step.
// A path that leads nowhere gives -1 and takes no slot.
int Animator::BoneIndex(std::string_view path) {
    for (std::size_t i = 0; i < _bonePaths.size(); ++i) {
        if (_bonePaths[i] == path) return static_cast<int>(i);
    }
    Object* bone = Owner().Child(path);
    // Clips made for a rig that is nested differently still find bones by name.
    if (!bone) bone = Owner().FindUnder(LastName(path));
    if (!bone) return -1;
    _bonePaths.emplace_back(path);
    _bones.emplace_back(bone);
    return static_cast<int>(_bones.size()) - 1;
}

// Rebuilds everything indexed by bone: the object list, the track lookup for each clip, the rest
// pose and the masks of the layers. Skeleton paths go first, so their bones lead the list,
// followed by bones that only clips name.
void Animator::BindBones() {
    _bones.clear();
    _bonePaths.clear();
    _trackBones.clear();
    for (const std::string& path : _skeleton) BoneIndex(path);
    for (const auto& clip : _clips) {
        std::vector<int>& bones = _trackBones.emplace_back();
        for (const BoneTrack& track : clip->tracks) bones.push_back(BoneIndex(track.path));
    }
    // The same bone reached by two paths is written once.
    std::vector<int> unique(_bones.size());
    std::vector<Ref<Object>> objects;
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        const auto first = std::ranges::find_if(
            objects, [&](const Ref<Object>& o) { return o.Get() == _bones[i].Get(); });
        // Reads the index before push_back can invalidate the iterator. If paths 0 and 2 lead to
        // the same object, `unique` becomes {0, 1, 0}.
        unique[i] = static_cast<int>(first - objects.begin());
        if (first == objects.end()) objects.push_back(_bones[i]);
    }
    for (auto& bones : _trackBones) {
        for (int& bone : bones) bone = bone < 0 ? -1 : unique[bone];
    }
    // _bones may now be shorter than _bonePaths, so indices from BoneIndex are good only before
    // this point.
    _bones = std::move(objects);

    const std::size_t count = _bones.size();
    // The rest pose is whatever the bones hold at the moment of binding.
    _rest.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Object& bone = *_bones[i];
        _rest[i] = {bone.LocalPosition(), bone.LocalRotation(), bone.LocalScale()};
    }
    // All pose buffers get the same length here, which the copies in PoseLayer rely on.
    _out = _a = _b = _ref = _rest;
    _touched.assign(count, 0);

    const AnimatorController* source = _controller.get();
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        LayerRun& layer = _layers[l];
        layer.frozen = layer.lastPose = _rest;
        layer.allowed.assign(count, 1);
        // Compile makes one run per authored layer in the same order, so the index pairs them up.
        // Without a controller, or with an empty mask, every bone stays allowed.
        const AnimatorController::Layer* authored =
            source && l < source->layers.size() ? &source->layers[l] : nullptr;
        if (!authored || authored->mask.empty()) continue;
        const auto masked = [&](const Object& bone) {
            return std::ranges::find(authored->mask, bone.name) != authored->mask.end();
        };
        for (std::size_t i = 0; i < count; ++i) {
            const Object* bone = _bones[i];
            bool allowed = masked(*bone);
            if (authored->maskDescendants) {
                // Climbs from the bone until a masked ancestor turns up, so a mask naming only the
                // spine also covers the hands below it. The animator's own object does not count
                // as an ancestor.
                for (const Object* up = bone->Parent(); !allowed && up && up != &Owner();
                     up = up->Parent()) {
                    allowed = masked(*up);
                }
            }
            layer.allowed[i] = allowed;
        }
    }
    _bound = true;
}

// Parameters.

int Animator::FindParameter(NameId name) const {
    for (std::size_t i = 0; i < _params.size(); ++i) {
        if (_params[i].id == name) return static_cast<int>(i);
    }
    return -1;
}

// Setters ignore a name that is unknown or belongs to a parameter of another type; the getters
// answer 0 or false in that case.
void Animator::SetFloat(NameId name, float value) {
    const int i = FindParameter(name);
    if (i >= 0 && _params[i].type == Type::Float) _params[i].value = value;
}

void Animator::SetInteger(NameId name, int value) {
    const int i = FindParameter(name);
    // Parameters of every type share one float field, so whole numbers are exact only up to
    // 16777216 either way from zero.
    if (i >= 0 && _params[i].type == Type::Int) _params[i].value = static_cast<float>(value);
}

void Animator::SetBool(NameId name, bool value) {
    const int i = FindParameter(name);
    if (i >= 0 && _params[i].type == Type::Bool) _params[i].value = value ? 1.0f : 0.0f;
}

void Animator::SetTrigger(NameId name) {
    const int i = FindParameter(name);
    if (i >= 0 && _params[i].type == Type::Trigger) _params[i].value = 1;
}

void Animator::ResetTrigger(NameId name) {
    const int i = FindParameter(name);
    if (i >= 0 && _params[i].type == Type::Trigger) _params[i].value = 0;
}

float Animator::GetFloat(NameId name) const {
    const int i = FindParameter(name);
    return i >= 0 && _params[i].type == Type::Float ? _params[i].value : 0.0f;
}

int Animator::GetInteger(NameId name) const {
    const int i = FindParameter(name);
    return i >= 0 && _params[i].type == Type::Int ? static_cast<int>(_params[i].value) : 0;
}

// Also reads triggers, which stay true from SetTrigger until a transition uses them or
// ResetTrigger clears them.
bool Animator::GetBool(NameId name) const {
    const int i = FindParameter(name);
    const bool flag = i >= 0 && (_params[i].type == Type::Bool || _params[i].type == Type::Trigger);
    return flag && _params[i].value != 0;
}

// Layers.

int Animator::GetLayerIndex(std::string_view name) const {
    const NameId id(name);
    for (std::size_t i = 0; i < _layers.size(); ++i) {
        if (_layers[i].id == id) return static_cast<int>(i);
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return 0;
    // The first layer is posed at full weight whatever has been set, and this reports the same.
    return layer == 0 ? 1.0f : _layers[layer].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer >= 0 && layer < LayerCount()) _layers[layer].weight = Clamp01(weight);
}

// States.

int Animator::FindState(const LayerRun& layer, NameId state) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].id == state) return static_cast<int>(i);
    }
    return -1;
}

// A negative layer searches them all and enters the state in the first that has it; otherwise only
// the given layer is tried. An unknown state changes nothing.
void Animator::Play(NameId state, int layer, float normalizedTime) {
    for (int l = layer < 0 ? 0 : layer; l < LayerCount(); ++l) {
        if (const int s = FindState(_layers[l], state); s >= 0) {
            return Enter(_layers[l], s, 0, normalizedTime);
        }
        if (layer >= 0) break;
    }
}

// Picks the layer as Play does. Zero or negative seconds switch at once, through the first branch
// of Enter.
void Animator::CrossFade(NameId state, float seconds, int layer) {
    for (int l = layer < 0 ? 0 : layer; l < LayerCount(); ++l) {
        if (const int s = FindState(_layers[l], state); s >= 0) {
            return Enter(_layers[l], s, std::max(seconds, 0.0f), 0);
        }
        if (layer >= 0) break;
    }
}

bool Animator::IsInState(NameId state, int layer) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    const LayerRun& run = _layers[layer];
    // During a fade the state being entered counts as the current one, as it does for transitions
    // in Step.
    const int now = run.next >= 0 ? run.next : run.state;
    return now >= 0 && run.states[now].id == state;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < LayerCount() && _layers[layer].next >= 0;
}

// Counts whole rounds too: 2.5 is halfway through the third. During a fade it follows the state
// being left, not the one IsInState answers for.
float Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= LayerCount() || _layers[layer].state < 0) return 0;
    const LayerRun& run = _layers[layer];
    return Normalized(run.states[run.state], run.time);
}

float Animator::Normalized(const StateRun& state, float seconds) const {
    const float length = state.clip >= 0 ? _clips[state.clip]->Length() : 0.0f;
    // A state with nothing to play counts as lasting a second.
    return length > 0 ? seconds / length : seconds;
}

// Switches a layer to a state, at once or by a fade of `seconds`. The start is a share of the
// clip: 0.5 into a 4 s clip begins at 2 s.
void Animator::Enter(LayerRun& layer, int state, float seconds, float normalizedTime) {
    const StateRun& target = layer.states[state];
    const float length = target.clip >= 0 ? _clips[target.clip]->Length() : 1.0f;
    const float start = normalizedTime * length;
    if (seconds <= 0 || layer.state < 0) {
        layer.state = state;
        layer.time = start;
        layer.next = -1;
        layer.fromFrozen = false;
        return;
    }
    if (layer.next >= 0) {
        // Cutting into a fade: carry on from where it had got to.
        std::ranges::copy(layer.lastPose, layer.frozen.begin());
        // A layer can blend only two sources. The half-finished mix becomes a still pose in the
        // source role, which frees the target slot for the new state without a jump.
        layer.fromFrozen = true;
        layer.state = layer.next;
        layer.time = layer.nextTime;
    }
    layer.next = state;
    layer.nextTime = start;
    layer.fade = 0;
    layer.fadeLength = seconds;
}

// Tells whether all conditions are met and the exit time, if there is one, has been reached.
// `before` and `after` are the normalized times on either side of this step. With no conditions
// and no exit time it holds at once.
bool Animator::Holds(const TransRun& transition, float before, float after, bool loop) const {
    for (const CondRun& c : transition.conditions) {
        const float value = _params[c.parameter].value;
        bool met = false;
        switch (c.mode) {
            case Mode::If: met = value != 0; break;
            case Mode::IfNot: met = value == 0; break;
            case Mode::Greater: met = value > c.threshold; break;
            case Mode::Less: met = value < c.threshold; break;
            case Mode::Equals: met = value == c.threshold; break;
            case Mode::NotEqual: met = value != c.threshold; break;
        }
        if (!met) return false;
    }
    if (transition.exitTime < 0) return true;
    // Here the exit time counts from the start of the state, so 2.5 on a looping state waits for
    // two and a half rounds.
    if (!loop || transition.exitTime >= 1) return after >= transition.exitTime;
    // A looping state passes its exit time once a round.
    float due = std::floor(before) + transition.exitTime;
    // With exit time 0.75, a step from 1.7 to 1.8 is due at 1.75 and passes. From 1.8 to 1.9 that
    // point is already behind, so it is due at 2.75 and fails.
    if (due < before) due += 1;
    return after >= due;
}

// Triggers are spent only when a transition is taken. Layers share the parameters and step in
// order, so a trigger used by one layer is gone for those after it.
void Animator::Take(LayerRun& layer, const TransRun& transition) {
    for (const CondRun& c : transition.conditions) {
        if (_params[c.parameter].type == Type::Trigger) _params[c.parameter].value = 0;
    }
    Enter(layer, transition.to, transition.duration, 0);
}

// Advances the layer's clocks, ends a finished fade, then takes at most one transition, the first
// in order that holds. `before` and `after` belong to the state being entered during a fade, else
// to the current one.
void Animator::Step(LayerRun& layer, float dt) {
    if (layer.state < 0) return;
    float before = 0, after = 0;
    if (layer.next >= 0) {
        layer.time += dt * layer.states[layer.state].speed;
        const StateRun& target = layer.states[layer.next];
        before = Normalized(target, layer.nextTime);
        layer.nextTime += dt * target.speed;
        after = Normalized(target, layer.nextTime);
        // The fade runs on dt alone, so a state's own speed changes how fast it plays but not how
        // long the fade lasts.
        layer.fade += dt;
        if (layer.fade >= layer.fadeLength) {
            layer.state = layer.next;
            layer.time = layer.nextTime;
            layer.next = -1;
            layer.fromFrozen = false;
        }
    } else {
        const StateRun& state = layer.states[layer.state];
        before = Normalized(state, layer.time);
        layer.time += dt * state.speed;
        after = Normalized(state, layer.time);
    }

    const int now = layer.next >= 0 ? layer.next : layer.state;
    const bool loop = layer.states[now].loop;
    for (const TransRun& transition : layer.anyState) {
        // Without this a condition that stays true would restart the same state on every step.
        if (transition.to == now && !transition.toSelf) continue;
        if (Holds(transition, before, after, loop)) return Take(layer, transition);
    }
    // An unfinished fade can be cut short only by the any-state transitions; the target's own ones
    // wait until it ends.
    if (layer.next >= 0) return;
    for (const TransRun& transition : layer.states[now].transitions) {
        if (Holds(transition, before, after, loop)) return Take(layer, transition);
    }
}

// Posing.

void Animator::SampleState(const StateRun& state, float seconds, std::vector<BonePose>& pose,
                           std::uint8_t touchedMark) {
    // A state without a clip writes and marks nothing, so its bones keep the pose that `pose` came
    // in with.
    if (state.clip < 0) return;
    const AnimationClip& clip = *_clips[state.clip];
    const float t = clip.ClipTime(seconds, state.loop);
    const std::vector<int>& bones = _trackBones[state.clip];
    for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        const int bone = bones[k];
        if (bone < 0) continue;
        clip.tracks[k].Sample(t, pose[bone]);
        _touched[bone] |= touchedMark;
    }
}

// Samples the first frame without marking bones, since _touched must go on telling what the
// playing clips key.
void Animator::SampleReference(const StateRun& state, std::vector<BonePose>& pose) const {
    if (state.clip < 0) return;
    const AnimationClip& clip = *_clips[state.clip];
    const std::vector<int>& bones = _trackBones[state.clip];
    for (std::size_t k = 0; k < clip.tracks.size(); ++k) {
        if (bones[k] >= 0) clip.tracks[k].Sample(0, pose[bones[k]]);
    }
}

// Samples the layer's one or two states into scratch poses, blends them by the fade, then lays the
// result over `out` by weight and mask. 0.1 s into a 0.25 s fade mixes in 0.4 of the target.
void Animator::PoseLayer(LayerRun& layer, std::vector<BonePose>& out) {
    if (layer.state < 0) return;
    const std::size_t count = out.size();
    std::ranges::fill(_touched, 0);
    const float fade = layer.next >= 0 && layer.fadeLength > 0 ? layer.fade / layer.fadeLength : 0;

    if (layer.fromFrozen) {
        std::ranges::copy(layer.frozen, _a.begin());
        // A frozen pose covers every bone, so all of them take part in the blend.
        std::ranges::fill(_touched, FromSource);
    } else {
        // Starting from the layers below means that bones or channels this clip does not key keep
        // their values from there.
        std::ranges::copy(out, _a.begin());
        SampleState(layer.states[layer.state], layer.time, _a, FromSource);
    }
    if (layer.next >= 0) {
        std::ranges::copy(out, _b.begin());
        SampleState(layer.states[layer.next], layer.nextTime, _b, FromTarget);
        // A bone that only one of the two states keys blends to or from the pose below instead of
        // jumping.
        for (std::size_t i = 0; i < count; ++i) {
            if (_touched[i]) Mix(_a[i], _b[i], fade);
        }
    }
    // Kept before weight and mask are applied: if Enter freezes this pose, it passes through both
    // again in later frames, and they must not count twice.
    std::ranges::copy(_a, layer.lastPose.begin());

    const float weight = &layer == &_layers.front() ? 1.0f : layer.weight;
    if (!layer.additive) {
        for (std::size_t i = 0; i < count; ++i) {
            if (_touched[i] && layer.allowed[i]) Mix(out[i], _a[i], weight);
        }
        return;
    }
    // An additive layer adds how far its clips have come from their first frames.
    std::ranges::copy(out, _ref.begin());
    if (!layer.fromFrozen) SampleReference(layer.states[layer.state], _ref);
    if (layer.next >= 0) {
        // The target pose is already mixed into _a, so _b is free to hold the target's first
        // frame. The references blend by the same fade as the poses they are subtracted from.
        std::ranges::copy(out, _b.begin());
        SampleReference(layer.states[layer.next], _b);
        for (std::size_t i = 0; i < count; ++i) Mix(_ref[i], _b[i], fade);
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (_touched[i] && layer.allowed[i]) AddDifference(out[i], _a[i], _ref[i], weight);
    }
}

void Animator::Animate(float dt) {
    EnsureBound();
    dt *= speed;
    // States advance and triggers are spent even when there are no bones to pose.
    for (LayerRun& layer : _layers) Step(layer, dt);
    if (_bones.empty() || _layers.empty()) return;

    // Each frame starts again from the rest pose. Otherwise additive layers would pile up, and
    // bones that no clip keys any more would stay where they were last put.
    std::ranges::copy(_rest, _out.begin());
    for (std::size_t l = 0; l < _layers.size(); ++l) {
        if (l == 0 || _layers[l].weight > 0) PoseLayer(_layers[l], _out);
    }
    for (std::size_t i = 0; i < _bones.size(); ++i) {
        Object* bone = _bones[i];
        // A missing bone is skipped and keeps its slot, as removing it would shift the indices in
        // _trackBones.
        if (!bone) continue;
        bone->SetLocalPose(_out[i].position, _out[i].rotation);
        bone->SetLocalScale(_out[i].scale);
    }
}

// Does not bind by itself, so the list is empty until the first Animate or Rebind.
std::vector<Object*> Animator::Bones() const {
    std::vector<Object*> bones;
    for (const Ref<Object>& bone : _bones) bones.push_back(bone);
    return bones;
}

// Its place in the world.

void Animator::OnEnable() { World::Current().Use<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { World::Current().Use<AnimationSystem>().Remove(*this); }

// The twin shares the clips and the controller but starts in the default states with authored
// layer weights; play times and running fades are not carried over.
void Animator::CopyTo(Object& copy) const {
    Animator& twin = copy.Add<Animator>();
    twin.speed = speed;
    twin._clips = _clips;
    twin._controller = _controller;
    twin._skeleton = _skeleton;
    twin.Compile();
    // Compile has just built the twin's parameters from the same controller, in the same order, so
    // values can be copied by index.
    for (std::size_t i = 0; i < _params.size() && i < twin._params.size(); ++i) {
        twin._params[i].value = _params[i].value;
    }
}

}  // namespace veil
