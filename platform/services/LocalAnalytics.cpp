#include "platform/services/LocalAnalytics.h"

#include "platform/core/Log.h"

namespace brasvel {

void LocalAnalytics::Initialize() {
    ++requests_;
    if (initialized_) return;  // a repeated request changes nothing
    initialized_ = true;
    log_.Write("Analytics: session started");
}

}  // namespace brasvel
