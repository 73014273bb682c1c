#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace veil {

/// One piece of an object's behaviour. Made by Object::Add; the On... steps are called by the
/// world.
class Component : public Tracked {
public:
    /// The object that carries this. Not known yet in a constructor: use OnCreate.
    Object& Owner() const { return *_owner; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Created, enabled and on an active object: between OnEnable and OnDisable.
    bool Running() const { return _running; }

    /// Removes this component at the end of the frame.
    void Destroy();
    void DestroyNow();

    template <class T>
    T* Get() const {
        return _owner->Get<T>();
    }
    template <class T>
    T* GetInChildren(Include include = Include::ActiveOnly) const {
        return _owner->GetInChildren<T>(include);
    }
    template <class T>
    T* GetInParents() const {
        return _owner->GetInParents<T>();
    }

    /// Runs the routine's first step now and the rest as its waits end, for as long as this lives.
    RoutineId Start(Routine routine);
    /// Calls `action` once, after `seconds` of game time.
    RoutineId After(float seconds, Action action);
    /// Calls `action` after `first` seconds of game time and then every `period`.
    RoutineId Every(float first, float period, Action action);
    /// Ends a routine or timer; harmless for 0 and for one that has ended.
    void Stop(RoutineId id);
    void StopAllRoutines();

    /// Lower orders take each step first; equal ones go in the order in which they were added.
    virtual int ExecutionOrder() const { return 0; }

protected:
    /// The creation step: once, when the object is first active, even if this is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// The start step: once, before the first frame.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only after an OnCreate.
    virtual void OnDestroy() {}
    /// The object's world matrix went stale. Not called again until something has read the matrix.
    virtual void OnMoved() {}
    /// Adds a copy of this to `copy`; a component that does not is left out of Object::Clone.
    virtual void CopyTo(Object& /*copy*/) const {}

private:
    friend class Object;
    friend class Lifecycle;

    // The defaults take themselves off the frame's lists, so idle components cost nothing.
    /// Every frame; `dt` is in game seconds.
    virtual void OnUpdate(float /*dt*/) { _wantsUpdate = false; }
    /// Every frame, after the animation pass.
    virtual void OnLateUpdate(float /*dt*/) { _wantsLateUpdate = false; }

    /// Takes whichever of the creation, enable and disable steps is owed.
    void Refresh();

    Object* _owner = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _running = false;
    bool _started = false;
    bool _dying = false;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
};

}  // namespace veil
