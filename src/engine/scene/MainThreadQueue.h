#pragma once

#include <mutex>
#include <vector>

#include "engine/core/Ref.h"

namespace veil {

/// Carries work from any thread to the start of the next frame.
class MainThreadQueue {
public:
    void Post(Action action) {
        const std::lock_guard lock(_mutex);
        _actions.push_back(std::move(action));
    }

    /// Main thread only.
    void Drain() {
        std::unique_lock lock(_mutex);
        const std::vector<Action> actions = std::exchange(_actions, {});
        lock.unlock();
        for (const Action& action : actions) action();
    }

private:
    std::mutex _mutex;
    std::vector<Action> _actions;
};

}  // namespace veil
