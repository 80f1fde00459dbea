#include "services/AdManager.h"

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "services/AdSettings.h"

namespace brasvel {

AdManager::SharedFlags& AdManager::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void AdManager::OnFirstFrame() {
    World& world = GetWorld();
    const AdSettings* settings = AdSettings::Of(world);
    // Without usable identifiers no video is ever requested, so none is ever available.
    _rewardBasedVideo =
        settings && settings->videosUsable ? world.Context().Find<RewardedAds>() : nullptr;
    if (!_rewardBasedVideo) return;
    _retriesLeft = MaxLoadRetries;
    RequestRewardBasedVideo();
    // Handlers hold a checked reference: a late event for a destroyed manager does nothing.
    Ref<AdManager> self(this);
    _closed = _rewardBasedVideo->Subscribe(RewardedAds::Event::Closed, [self] {
        if (AdManager* m = self.Get()) m->HandleRewardBasedVideoClosed();
    });
    _rewarded = _rewardBasedVideo->Subscribe(RewardedAds::Event::Rewarded, [self] {
        if (AdManager* m = self.Get()) m->HandleRewardBasedVideoRewarded();
    });
    _loadFailed = _rewardBasedVideo->Subscribe(RewardedAds::Event::LoadFailed, [self] {
        if (AdManager* m = self.Get()) m->HandleRewardBasedVideoLoadFailed();
    });
}

void AdManager::OnFrame() {
    // Granted once the video is closed and the game is in front again.
    if (_rewardPlayer && !_showing) {
        // Cleared and dropped first: an action that fails is not granted again next frame.
        _rewardPlayer = false;
        std::function<void()> action = std::move(_currentAction);
        _currentAction = nullptr;
        Log().Write("The user is rewarded!");
        if (action) action();
    }
    if (_retryIn >= 0) {
        _retryIn -= Time().unscaledDeltaTime;
        if (_retryIn < 0) RequestRewardBasedVideo();
    }
    VerifyAdAvailability();
    Flags(GetWorld()).AdIsAvailable = _adAvailable;
}

void AdManager::WatchRewardedAd(std::function<void()> action) {
    Log().Write("Entered Watch Rewarded Add!");
    if (_showing || (_rewardBasedVideo && _rewardBasedVideo->IsShowing())) {
        Log().Write("A video is already showing");
        return;
    }
    if (Flags(GetWorld()).AdIsAvailable && _rewardBasedVideo && _rewardBasedVideo->IsLoaded()) {
        _currentAction = std::move(action);
        Log().Write("Show the Ad!");
        if (_rewardBasedVideo->Show()) {
            _showing = true;
            return;
        }
    }
    // The flag can be a frame old: whatever the reason, the player is told there is no video.
    Log().Write("No Ad Is Availible!");
    _currentAction = nullptr;
    ShowNoAdsScreen();
}

void AdManager::ShowNoAdsScreen() {
    if (NoAdsScreen)
        NoAdsScreen->SetActive(true);
    else
        Log().Warn("No video and no no-ads screen to say so");
}

void AdManager::HandleRewardBasedVideoRewarded() {
    if (_showing) _rewardPlayer = true;
}

void AdManager::HandleRewardBasedVideoClosed() {
    Log().Write("Reload another ad!");
    if (_showing) {
        _showing = false;
        // Closed early: no reward, and the action must not be run by a later video.
        if (!_rewardPlayer) _currentAction = nullptr;
    }
    _retriesLeft = MaxLoadRetries;
    RequestRewardBasedVideo();
}

void AdManager::HandleRewardBasedVideoLoadFailed() {
    if (_retriesLeft <= 0) {
        Log().Warn("Rewarded video failed to load; no more tries");
        return;
    }
    --_retriesLeft;
    Log().Write("Rewarded video failed to load; trying again");
    _retryIn = RetryDelaySeconds < 0 ? 0 : RetryDelaySeconds;
}

void AdManager::RequestRewardBasedVideo() {
    _retryIn = -1;
    const AdSettings* settings = AdSettings::Of(GetWorld());
    if (_rewardBasedVideo && settings) _rewardBasedVideo->Load(settings->rewardedAdUnitId);
}

void AdManager::VerifyAdAvailability() {
    _adAvailable = _rewardBasedVideo && _rewardBasedVideo->IsLoaded();
}

void AdManager::Unsubscribe() {
    if (!_rewardBasedVideo) return;
    _rewardBasedVideo->Unsubscribe(_closed);
    _rewardBasedVideo->Unsubscribe(_rewarded);
    _rewardBasedVideo->Unsubscribe(_loadFailed);
    _closed = _rewarded = _loadFailed = 0;
}

void AdManager::OnDestroy() {
    Unsubscribe();
}

}  // namespace brasvel
