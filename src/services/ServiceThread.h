#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Ref.h"

namespace veil {

/// A thread of a stand-in service's own. Its work is handed over at the start of a frame and the
/// main thread waits for it, so what the thread does lands in the same frame on every run.
///
/// Schedule may be called from any thread, RunDue only from the main thread.
class ServiceThread {
public:
    ServiceThread();
    /// Drops the work that is not due yet.
    ~ServiceThread();
    ServiceThread(const ServiceThread&) = delete;
    ServiceThread& operator=(const ServiceThread&) = delete;

    /// `work` runs on this thread at the first RunDue whose time has reached `due`.
    void Schedule(double due, Action work);
    /// Runs all that is due by `now` (seconds of the real clock) in order of due time, then of
    /// scheduling; then what that work scheduled for by `now`. Returns once it has all run.
    void RunDue(double now);
    std::size_t Pending() const;
    bool IsThisThread() const { return std::this_thread::get_id() == _thread.get_id(); }

private:
    struct Job {
        double due;
        std::uint64_t order;
        Action work;
    };

    void Loop();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _finished;
    std::vector<Job> _pending;
    std::vector<Action> _batch;
    bool _busy = false;
    bool _stopping = false;
    std::uint64_t _scheduled = 0;
    std::thread _thread;  ///< Last, so that it starts after the rest is ready.
};

}  // namespace veil
