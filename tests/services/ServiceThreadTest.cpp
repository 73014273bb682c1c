#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "services/ServiceThread.h"
#include "engine/core/Log.h"

namespace veil {
namespace {

TEST(ServiceThread, RunsDueWorkOnItsThreadInOrderAndWaitsForIt) {
    ServiceThread thread;
    std::vector<int> order;  // written by the thread only while the main thread waits
    std::atomic<bool> elsewhere = true;
    const auto record = [&](int n) {
        return [&, n] {
            order.push_back(n);
            if (!thread.IsThisThread()) elsewhere = false;
        };
    };
    thread.Schedule(2.0, record(3));
    thread.Schedule(1.0, record(1));
    thread.Schedule(1.0, record(2));
    thread.Schedule(5.0, record(9));
    // Work that schedules work due at once sees it run in the same call, after what was due.
    thread.Schedule(1.5, [&] { thread.Schedule(1.5, record(21)); });

    thread.RunDue(2.0);
    EXPECT_EQ(order, (std::vector{1, 2, 3, 21}));
    EXPECT_TRUE(elsewhere);
    EXPECT_EQ(thread.Pending(), 1u);
    thread.RunDue(4.0);
    EXPECT_EQ(order.size(), 4u);
}

TEST(ServiceThread, AFailingJobDoesNotStopTheThread) {
    Log::Capture log;
    ServiceThread thread;
    bool ran = false;
    thread.Schedule(0, [] { throw std::runtime_error("broken"); });
    thread.Schedule(0, [&] { ran = true; });
    thread.RunDue(0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(log.Count("error: A service thread's work failed: broken"), 1);
}

}  // namespace
}  // namespace veil
