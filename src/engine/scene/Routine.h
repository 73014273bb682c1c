// Routines: functions that wait, written as coroutines and started with Component::Start.
//
//     Routine Blink() {
//         co_await WaitSeconds(0.5f);
//         co_await Fade();  // another routine, to its end
//     }
//
// A routine outlives the call that made it, so it takes its arguments by value and is never a
// lambda that captures.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/Ref.h"

namespace veil {

/// What a routine waits for. Only EndOfFrame can end in the frame in which it began.
struct Wait {
    enum class Kind { Frame, Seconds, UnscaledSeconds, EndOfFrame };
    Kind kind = Kind::Frame;
    float seconds = 0;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiter) const noexcept {
        waiter.promise().root->wait = *this;
        waiter.promise().root->innermost = waiter;
    }
    void await_resume() const noexcept {}
};

inline Wait NextFrame() { return {}; }
/// Of game time.
inline Wait WaitSeconds(float seconds) { return {Wait::Kind::Seconds, seconds}; }
inline Wait WaitUnscaledSeconds(float seconds) { return {Wait::Kind::UnscaledSeconds, seconds}; }
/// Until the frame has been drawn.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;          ///< Of the routine that was started.
        std::coroutine_handle<> caller;     ///< The routine that awaits this one, if any.
        std::coroutine_handle<> innermost;  ///< In the root: what to resume.
        Wait wait;                          ///< In the root: when to resume it.

        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Handle ended) const noexcept {
                return ended.promise().caller ? ended.promise().caller : std::noop_coroutine();
            }
        };

        promise_type() {}  // Not an aggregate, or a routine's arguments would initialise it.
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    Handle await_suspend(Handle caller) noexcept {
        _handle.promise().root = caller.promise().root;
        _handle.promise().caller = caller;
        return _handle;
    }
    void await_resume() const noexcept {}

private:
    friend class Scheduler;

    explicit Routine(Handle handle) : _handle(handle) { handle.promise().innermost = handle; }

    Handle _handle;
};

/// Names a started routine or timer; 0 names none.
using RoutineId = Id;

}  // namespace veil
