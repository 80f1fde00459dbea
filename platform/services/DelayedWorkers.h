// Worker threads that each run one function after a delay, as a networked SDK's answer comes
// from a thread of its own. Destroying the set wakes the workers still waiting, whose functions
// then never run, and joins them all. Built on std::thread alone, so it compiles where
// std::jthread does not (the browser build, which never starts a worker).
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brasvel {

class DelayedWorkers {
  public:
    DelayedWorkers() = default;
    ~DelayedWorkers();
    DelayedWorkers(const DelayedWorkers&) = delete;
    DelayedWorkers& operator=(const DelayedWorkers&) = delete;

    // Main thread: starts a worker that runs `fn` after `delay` unless stopped first.
    void After(std::chrono::milliseconds delay, std::function<void()> fn);
    // Main thread: waits until every started worker has finished (tests; no clock involved).
    void JoinAll();

  private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;  // guarded by mutex_
    std::vector<std::thread> threads_;
};

}  // namespace brasvel
