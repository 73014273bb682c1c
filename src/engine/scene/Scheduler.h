#pragma once

#include <list>

#include "engine/scene/FrameTime.h"
#include "engine/scene/Routine.h"

namespace veil {

/// Resumes the routines whose wait is over, in the order in which they were started.
class Scheduler {
public:
    explicit Scheduler(const FrameTime& time) : _time(time) {}

    /// Runs the routine's first step at once.
    RoutineId Start(const Tracked& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Tracked& owner);

    void ResumeDue();
    void ResumeAtEndOfFrame();
    /// Frees what has ended. Never called from inside a routine, so one may stop itself.
    void Sweep();

private:
    struct Task {
        RoutineId id;
        Ref<const Tracked> owner;  ///< Emptied when the routine ends or is stopped.
        Routine routine;
        std::uint64_t waitingSince = 0;  ///< A frame number.
        double due = 0;
    };

    static const Wait& WaitOf(const Task& task) { return task.routine._handle.promise().wait; }
    bool IsDue(const Task& task) const;
    void Resume(Task& task);

    const FrameTime& _time;
    std::list<Task> _tasks;
};

}  // namespace veil
