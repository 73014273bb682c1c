#pragma once

#include <functional>
#include <vector>

namespace veil {

/// The handlers that a service calls for one of its events, in the order they were added. Unlike
/// Event, it keeps no owner: a handler that outlives its owner checks a Ref of its own.
template <class... Args>
class Handlers {
public:
    void Add(std::function<void(Args...)> handler) { _handlers.push_back(std::move(handler)); }
    void Clear() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }

    void Raise(Args... args) const {
        // A handler may add another.
        for (const auto& handler : std::vector(_handlers)) handler(args...);
    }

private:
    std::vector<std::function<void(Args...)>> _handlers;
};

}  // namespace veil
