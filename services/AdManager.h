// Keeps one rewarded video loaded, tells the game whether one can be shown (AdIsAvailable),
// shows it on request and runs the caller's reward action once the player has earned it. The
// ad SDK's events arrive on the main thread (see RewardedAds); the reward is only noted there
// and granted by this behaviour's next frame. Only the manager that showed a video is
// rewarded for it, once; a failed load is tried again a few times after a pause.
#pragma once

#include <functional>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/services/RewardedAds.h"

namespace brasvel {

class World;

class AdManager : public Behaviour {
  public:
    struct SharedFlags {
        // Whether the last AdManager to run its frame had a video loaded. False until one has.
        bool AdIsAvailable = false;
    };
    static SharedFlags& Flags(World& world);

    EntityRef NoAdsScreen;
    int MaxLoadRetries = 3;
    float RetryDelaySeconds = 2.0f;  // real time: a pause must not hold the retry

    static void Describe(ClassTable<AdManager>& t) {
        t.Field<&AdManager::NoAdsScreen>()
            .Field<&AdManager::MaxLoadRetries>()
            .Field<&AdManager::RetryDelaySeconds>()
            .Method<&AdManager::ShowNoAdsScreen>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Shows the loaded video and keeps `action` as its reward. Without a video the no-ads
    // screen is shown; while a video is showing the request is ignored.
    void WatchRewardedAd(std::function<void()> action);
    void ShowNoAdsScreen();

    bool IsShowingOwnVideo() const { return _showing; }

  protected:
    void OnDestroy() override;

  private:
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoLoadFailed();
    void RequestRewardBasedVideo();
    void VerifyAdAvailability();
    void Unsubscribe();

    bool _rewardPlayer = false;
    bool _adAvailable = false;
    bool _showing = false;  // this manager's video is on screen
    RewardedAds* _rewardBasedVideo = nullptr;
    std::function<void()> _currentAction;
    RewardedAds::Subscription _closed = 0, _rewarded = 0, _loadFailed = 0;
    int _retriesLeft = 0;
    float _retryIn = -1;  // seconds until the next try; negative: none waiting
};

}  // namespace brasvel
