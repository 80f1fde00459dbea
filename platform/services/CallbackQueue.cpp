#include "platform/services/CallbackQueue.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace brasvel {

int CallbackQueue::Pump(Logger& log, const char* service) {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(ready_);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            log.Warn(std::string(service) + ": a result handler failed: " + e.what());
        }
    }
    return static_cast<int>(batch.size());
}

}  // namespace brasvel
