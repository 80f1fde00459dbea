#include "platform/services/DelayedWorkers.h"

namespace brasvel {

DelayedWorkers::~DelayedWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    JoinAll();
}

void DelayedWorkers::After(std::chrono::milliseconds delay, std::function<void()> fn) {
    threads_.emplace_back([this, delay, fn = std::move(fn)] {
        {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, delay, [this] { return stopping_; })) return;
        }
        fn();
    });
}

void DelayedWorkers::JoinAll() {
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

}  // namespace brasvel
