#pragma once

#include <unordered_map>

#include "engine/scene/Component.h"

namespace veil {

/// Owns a world's objects and takes their components through their steps, in execution order.
class Lifecycle {
public:
    static void SortByExecutionOrder(std::vector<Component*>& components);

    Object& Adopt(std::unique_ptr<Object> object);
    std::vector<Object*>& Roots() { return _roots; }
    std::size_t ObjectCount() const { return _objects.size(); }

    /// Runs `build`, holding back the creation steps of what it adds until all of it stands.
    void BuildWhole(const Action& build);
    /// True when the component's creation step must wait; it is then taken later.
    bool HoldsBack(Component& component);

    void QueueStart(Component& component) { _toStart.emplace_back(component); }
    void RunStarts();
    /// True while some component waits for its start step.
    bool StartsPending() const { return !_toStart.empty(); }
    void RunUpdates(float dt);
    void RunLateUpdates(float dt);

    void AtEndOfFrame(Action destruction) { _destructions.push_back(std::move(destruction)); }
    /// Keeps the memory of what was destroyed, since its own code may still be running.
    void Bury(Object& object);
    void Bury(std::unique_ptr<Component> component) { _buried.push_back(std::move(component)); }
    void RunDestructions();
    /// Gives back the memory of everything buried.
    void FreeBuried();

private:
    std::unordered_map<Id, std::unique_ptr<Object>> _objects;
    std::vector<Object*> _roots;

    bool _building = false;
    std::vector<Component*> _toCreate;
    std::vector<Ref<Component>> _toStart;
    std::vector<Component*> _updating;  ///< Started components, in execution order.

    std::vector<Action> _destructions;
    std::vector<std::unique_ptr<Tracked>> _buried;
};

}  // namespace veil
