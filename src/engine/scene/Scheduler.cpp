/*
 * Keeps started routines in a list and resumes those whose wait is over. Stopping or ending a
 * routine only empties its task's owner, and Sweep erases the task later. So a routine may start
 * or stop others, or itself, while the list is being walked.
 */
#include "engine/scene/Scheduler.h"

namespace veil {

RoutineId Scheduler::Start(const Tracked& owner, Routine routine) {
    Task& task = _tasks.emplace_back(Task{NewId(), owner, std::move(routine)});
    if (task.owner) Resume(task);
    return task.id;
}

void Scheduler::Stop(RoutineId id) {
    for (Task& task : _tasks) {
        if (task.id == id) task.owner = nullptr;
    }
}

void Scheduler::StopAll(const Tracked& owner) {
    for (Task& task : _tasks) {
        if (task.owner.Get() == &owner) task.owner = nullptr;
    }
}

void Scheduler::ResumeDue() {
    for (Task& task : _tasks) {
        if (task.owner && IsDue(task)) Resume(task);
    }
}

void Scheduler::ResumeAtEndOfFrame() {
    // Counted first: what these routines start waits for the end of the next frame.
    auto task = _tasks.begin();
    for (std::size_t left = _tasks.size(); left > 0; --left, ++task) {
        if (task->owner && WaitOf(*task).kind == Wait::Kind::EndOfFrame) Resume(*task);
    }
}

void Scheduler::Sweep() {
    _tasks.remove_if([](const Task& task) { return !task.owner; });
}

bool Scheduler::IsDue(const Task& task) const {
    // Sixty frames of 1/60 s must make a second, however they round.
    constexpr double Slack = 1e-5;
    // ResumeDue also reaches tasks appended during its own loop. This holds them, and waits of
    // zero seconds, until the next frame.
    if (task.waitingSince == _time.frame) return false;
    switch (WaitOf(task).kind) {
        case Wait::Kind::Frame: return true;
        case Wait::Kind::Seconds: return _time.now + Slack >= task.due;
        case Wait::Kind::UnscaledSeconds: return _time.unscaledNow + Slack >= task.due;
        case Wait::Kind::EndOfFrame: break;
    }
    return false;
}

void Scheduler::Resume(Task& task) {
    task.waitingSince = _time.frame;
    // Resumes the deepest awaited routine; when that ends, its caller continues within this same
    // call.
    task.routine._handle.promise().innermost.resume();
    if (task.routine._handle.done()) {
        task.owner = nullptr;
        return;
    }
    const Wait& wait = WaitOf(task);
    // Counted from the clock at this resume: a 0.5 s wait begun at 2.0 is due at 2.5.
    task.due = (wait.kind == Wait::Kind::Seconds ? _time.now : _time.unscaledNow) + wait.seconds;
}

}  // namespace veil
