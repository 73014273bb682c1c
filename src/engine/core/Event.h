#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace veil {

/// A list of handlers, each of which lasts as long as its owner.
template <class... Args>
class Event {
public:
    void Add(const Tracked* owner, std::function<void(Args...)> handler) {
        std::erase_if(_handlers, [](const Handler& h) { return !h.owner; });
        _handlers.push_back({owner, std::move(handler)});
    }
    void Remove(const Tracked* owner) {
        std::erase_if(_handlers, [&](const Handler& h) { return h.owner.Get() == owner; });
    }
    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }

    void Raise(Args... args) const {
        // A handler may change the list.
        for (const Handler& handler : std::vector<Handler>(_handlers)) {
            if (handler.owner) handler.call(args...);
        }
    }

private:
    struct Handler {
        Ref<const Tracked> owner;
        std::function<void(Args...)> call;
    };
    std::vector<Handler> _handlers;
};

}  // namespace veil
