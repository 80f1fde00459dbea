// Our own analytics service: it only notes that it was started, and accepts a repeated start.
#pragma once

#include "platform/services/Analytics.h"

namespace brasvel {

class Logger;

class LocalAnalytics final : public Analytics {
  public:
    explicit LocalAnalytics(Logger& log) : log_(log) {}
    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    int Requests() const { return requests_; }

  private:
    Logger& log_;
    bool initialized_ = false;
    int requests_ = 0;
};

}  // namespace brasvel
