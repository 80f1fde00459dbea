// Delayed workers run their function from another thread after the delay, and never once the
// set is destroyed first.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/services/DelayedWorkers.h"

namespace brasvel {
namespace {

using namespace std::chrono_literals;

TEST(DelayedWorkers, RunsEachFunctionOnAWorkerThread) {
    std::atomic<int> ran{0};
    std::atomic<bool> elsewhere{true};
    const auto main = std::this_thread::get_id();
    DelayedWorkers workers;
    for (int i = 0; i < 3; ++i)
        workers.After(0ms, [&] {
            if (std::this_thread::get_id() == main) elsewhere = false;
            ++ran;
        });
    workers.JoinAll();
    EXPECT_EQ(ran, 3);
    EXPECT_TRUE(elsewhere);
    workers.After(0ms, [&] { ++ran; });  // usable again after a join
    workers.JoinAll();
    EXPECT_EQ(ran, 4);
}

TEST(DelayedWorkers, DestroyingTheSetStopsWaitingWorkersWithoutRunningThem) {
    std::atomic<bool> ran{false};
    {
        std::optional<DelayedWorkers> workers(std::in_place);
        workers->After(1h, [&] { ran = true; });
        workers.reset();  // wakes and joins at once rather than waiting for the hour
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace brasvel
