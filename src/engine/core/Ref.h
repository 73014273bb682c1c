// Weak handles: the only way that game code keeps hold of an object or a component.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace veil {

/// Names one thing for the whole run; never reused, so it is safe as a cache key.
using Id = std::uint64_t;
Id NewId();

/// Base of everything that a Ref can point at.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() { Expire(); }

    Id GetId() const { return _id; }
    bool Alive() const { return *_alive; }

protected:
    /// Empties every Ref to this, which may be well before its memory goes.
    void Expire() { *_alive = false; }

private:
    template <class T>
    friend class Ref;

    Id _id = NewId();
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

/// A pointer that reads as null once its target is destroyed. Any thread may copy one; only the
/// main thread may read it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _target(target) {
        if (target) _alive = static_cast<const Tracked*>(target)->_alive;
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.Get()) {}

    T* Get() const { return _alive && *_alive ? _target : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

private:
    T* _target = nullptr;
    std::shared_ptr<const bool> _alive;
};

/// A continuation.
using Action = std::function<void()>;

/// Runs a held continuation once: it is taken and cleared first, so it may hold a new one.
inline void RunOnce(Action& held) {
    if (Action taken = std::exchange(held, nullptr)) taken();
}

/// Wraps a callback so that it does nothing once `owner` is gone.
template <class Callback>
auto Guard(const Tracked* owner, Callback callback) {
    return [owner = Ref<const Tracked>(owner), callback = std::move(callback)](auto&&... args) {
        if (owner) callback(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace veil
