// A short buzz of the device, where it has a motor and lets the page use it (a phone's
// browser). One per World, in its context: a windowed run installs DeviceVibration, which asks the
// device and does nothing where there is none; headless runs and tests install
// RecordingVibration, which keeps the lengths asked for instead.
#pragma once

#include <vector>

namespace brasvel {

class Vibration {
  public:
    virtual ~Vibration() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

class DeviceVibration final : public Vibration {
  public:
    void Vibrate(int milliseconds) override;
};

class RecordingVibration final : public Vibration {
  public:
    void Vibrate(int milliseconds) override { buzzes_.push_back(milliseconds); }
    // The lengths asked for so far, in order.
    const std::vector<int>& Buzzes() const { return buzzes_; }

  private:
    std::vector<int> buzzes_;
};

}  // namespace brasvel
