/*
 * Holds a world's objects and runs the steps of their components in batches sorted by execution
 * order. A component waits in a queue for its start step, then joins the sorted update list, which
 * both update passes walk. Destroyed things are buried first and freed later, so pointers in these
 * lists stay valid until FreeBuried.
 */
#include "engine/scene/Lifecycle.h"

namespace veil {

namespace {

// The id breaks ties: order 0 with id 7 precedes order 0 with id 9, and both precede order 5 with
// id 3.
bool RunsBefore(const Component* a, const Component* b) {
    return std::pair(a->ExecutionOrder(), a->GetId()) < std::pair(b->ExecutionOrder(), b->GetId());
}

}  // namespace

void Lifecycle::SortByExecutionOrder(std::vector<Component*>& components) {
    std::ranges::sort(components, RunsBefore);
}

Object& Lifecycle::Adopt(std::unique_ptr<Object> object) {
    const Id id = object->GetId();
    return *(_objects[id] = std::move(object));
}

void Lifecycle::BuildWhole(const Action& build) {
    // A nested build only adds to the outermost one, which alone takes the creation steps.
    if (std::exchange(_building, true)) return build();
    try {
        build();
    } catch (...) {
        _building = false;
        _toCreate.clear();
        throw;
    }
    // Cleared before the refreshes, or HoldsBack would queue the components again instead of
    // letting them be created. One queued twice is harmless, since its second Refresh finds
    // nothing owed.
    _building = false;
    std::vector<Component*> built = std::exchange(_toCreate, {});
    SortByExecutionOrder(built);
    for (Component* component : built) component->Refresh();
}

bool Lifecycle::HoldsBack(Component& component) {
    if (_building) _toCreate.push_back(&component);
    return _building;
}

void Lifecycle::RunStarts() {
    // An OnStart may enable further components; they start in another round of the same call.
    while (!_toStart.empty()) {
        std::vector<Component*> batch;
        for (const Ref<Component>& component : std::exchange(_toStart, {})) {
            if (component) batch.push_back(component);
        }
        SortByExecutionOrder(batch);
        for (Component* component : batch) {
            // A component switched off while waiting keeps _started false, so enabling it queues
            // it again. The exchange also stops one queued twice from starting twice.
            if (!component->_running || std::exchange(component->_started, true)) continue;
            _updating.insert(std::ranges::upper_bound(_updating, component, RunsBefore), component);
            component->OnStart();
        }
    }
}

void Lifecycle::RunUpdates(float dt) {
    RunStarts();
    for (Component* component : _updating) {
        if (component->_running && component->_wantsUpdate) component->OnUpdate(dt);
    }
}

void Lifecycle::RunLateUpdates(float dt) {
    for (Component* component : _updating) {
        if (component->_running && component->_wantsLateUpdate) component->OnLateUpdate(dt);
    }
}

void Lifecycle::Bury(Object& object) {
    _buried.push_back(std::move(_objects.extract(object.GetId()).mapped()));
}

void Lifecycle::RunDestructions() {
    while (!_destructions.empty()) {
        for (const Action& destruction : std::exchange(_destructions, {})) destruction();
    }
}

void Lifecycle::FreeBuried() {
    // Must precede the clearing below, which frees the dying components this list still points to.
    // Those that want neither update leave it too.
    std::erase_if(_updating, [](const Component* component) {
        return component->_dying || !(component->_wantsUpdate || component->_wantsLateUpdate);
    });
    _buried.clear();
}

}  // namespace veil
