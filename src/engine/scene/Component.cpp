/*
 * Takes a component through its steps and ties its routines to it. Enabling, activation and
 * destruction change flags and then call Refresh, which compares them with the steps already taken
 * and runs those still owed. Timers are small routines handed to the world's scheduler under this
 * component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/World.h"

namespace veil {

namespace {

Routine CallAfter(float seconds, Action action) {
    co_await WaitSeconds(seconds);
    action();
}

// With `first` 2 and `period` 0.5 the waits are 2, 0.5, 0.5 and so on.
Routine CallEvery(float first, float period, Action action) {
    for (float wait = first;; wait = period) {
        co_await WaitSeconds(wait);
        action();
    }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    _enabled = enabled;
    Refresh();
}

void Component::Refresh() {
    Lifecycle& lifecycle = World::Current().GetLifecycle();
    if (!_created) {
        // HoldsBack comes last because it also queues the component, which must not happen for a
        // dying or inactive one.
        if (_dying || !_owner->Active() || lifecycle.HoldsBack(*this)) return;
        _created = true;
        OnCreate();
    }
    const bool shouldRun = _enabled && !_dying && _owner->Active();
    if (shouldRun == _running) return;
    // Set before the step runs, so a Refresh from within OnEnable or OnDisable sees the new state
    // and does not repeat the step.
    _running = shouldRun;
    if (!shouldRun) return OnDisable();
    if (!_started) lifecycle.QueueStart(*this);
    OnEnable();
}

void Component::Destroy() {
    World::Current().GetLifecycle().AtEndOfFrame(Guard(this, [this] { DestroyNow(); }));
}

void Component::DestroyNow() {
    if (std::exchange(_dying, true)) return;
    // With _dying set this can only switch off, so an owed OnDisable comes before OnDestroy.
    Refresh();
    if (_created) OnDestroy();
    Expire();
    _owner->Release(*this);
}

RoutineId Component::Start(Routine routine) {
    return World::Current().GetScheduler().Start(*this, std::move(routine));
}

RoutineId Component::After(float seconds, Action action) {
    return Start(CallAfter(seconds, std::move(action)));
}

RoutineId Component::Every(float first, float period, Action action) {
    return Start(CallEvery(first, period, std::move(action)));
}

void Component::Stop(RoutineId id) { World::Current().GetScheduler().Stop(id); }

void Component::StopAllRoutines() { World::Current().GetScheduler().StopAll(*this); }

}  // namespace veil
