// Our own ad-mediation service: it mediates nothing (the game requests no ads through it), but
// checks its key, keeps what it was told and writes the lines a mediation SDK writes to its own
// log, so the start-up and the pause reports can be seen and tested.
#pragma once

#include <string>
#include <vector>

#include "platform/services/AdMediation.h"

namespace brasvel {

class Logger;

class LocalAdMediation final : public AdMediation {
  public:
    explicit LocalAdMediation(Logger& log) : log_(log) {}

    // A key is 8 hexadecimal characters; the ad units must be kinds the service knows.
    bool Initialize(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    bool ValidateIntegration() override;
    void OnApplicationPause(bool paused) override;

    bool IsInitialized() const { return initialized_; }
    bool IsPaused() const { return paused_; }
    const std::vector<std::string>& AdUnits() const { return adUnits_; }
    int PauseReports() const { return pauseReports_; }

  private:
    Logger& log_;
    bool initialized_ = false;
    bool paused_ = false;
    int pauseReports_ = 0;
    std::vector<std::string> adUnits_;
};

}  // namespace brasvel
