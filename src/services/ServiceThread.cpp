/*
 * Runs scheduled work on a second thread in step with the main one. RunDue moves the due jobs into
 * a batch, raises _busy and waits; Loop runs the batch and lowers the flag. One mutex guards the
 * lists and flags that both threads share.
 */
#include "services/ServiceThread.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace veil {

namespace {
/// Work that keeps scheduling work due at once would otherwise hold the frame for ever.
constexpr int MaxRoundsPerFrame = 64;
}  // namespace

ServiceThread::ServiceThread() : _thread([this] { Loop(); }) {}

ServiceThread::~ServiceThread() {
    {
        const std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void ServiceThread::Schedule(double due, Action work) {
    const std::lock_guard lock(_mutex);
    _pending.push_back({due, _scheduled++, std::move(work)});
}

void ServiceThread::RunDue(double now) {
    std::unique_lock lock(_mutex);
    // Another round picks up work that the last one scheduled as already due; whatever remains
    // after the last round waits for the next call.
    for (int round = 0; round < MaxRoundsPerFrame; ++round) {
        const auto notDue =
            std::ranges::stable_partition(_pending, [&](const Job& job) { return job.due <= now; });
        if (notDue.begin() == _pending.begin()) return;
        // Jobs (due 1.0, order 4), (1.0, 2) and (0.5, 7) run as 7, 2, 4.
        std::sort(_pending.begin(), notDue.begin(), [](const Job& a, const Job& b) {
            return std::pair(a.due, a.order) < std::pair(b.due, b.order);
        });
        for (auto job = _pending.begin(); job != notDue.begin(); ++job) {
            _batch.push_back(std::move(job->work));
        }
        _pending.erase(_pending.begin(), notDue.begin());
        _busy = true;
        _wake.notify_one();
        // Waiting releases the mutex, which Loop needs to take the batch.
        _finished.wait(lock, [&] { return !_busy; });
    }
}

std::size_t ServiceThread::Pending() const {
    const std::lock_guard lock(_mutex);
    return _pending.size();
}

void ServiceThread::Loop() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _busy || _stopping; });
        if (!_busy) return;
        const std::vector<Action> batch = std::exchange(_batch, {});
        // The work may call Schedule, which locks the same mutex; holding it here would deadlock.
        lock.unlock();
        for (const Action& work : batch) {
            try {
                work();
            } catch (const std::exception& failure) {
                Log::Error("A service thread's work failed: {}", failure.what());
            }
        }
        lock.lock();
        _busy = false;
        _finished.notify_one();
    }
}

}  // namespace veil
