// How our own rewarded-video service behaves (LocalRewardedAds), as a deployment's ad settings
// describe it: plain values, so the settings can carry them without knowing the service.
#pragma once

namespace brasvel {

struct VideoServiceOptions {
    float loadSeconds = 1.0f;     // from a load request to the video being ready
    int failingLoads = 0;         // this many loads fail first (a flaky network)
    bool everyLoadFails = false;  // no video is ever ready (no fill)
    float videoSeconds = 6.0f;    // watched this long, the reward is earned
    bool onWorker = true;
};

}  // namespace brasvel
