// Results that outside services produce on their own threads wait here until the frame loop
// runs them: Post from any thread, Pump on the main thread only. Shared by our local services.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace brasvel {

class Logger;

class CallbackQueue {
  public:
    // Any thread.
    void Post(std::function<void()> fn) {
        std::lock_guard lock(mutex_);
        ready_.push_back(std::move(fn));
    }
    // Main thread: runs what is ready, in posting order; a failing handler is logged and the
    // others still run. What is posted meanwhile waits for the next call. Returns how many ran.
    int Pump(Logger& log, const char* service);

  private:
    std::mutex mutex_;
    std::vector<std::function<void()>> ready_;  // guarded by mutex_
};

}  // namespace brasvel
