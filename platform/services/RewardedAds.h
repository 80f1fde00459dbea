// The rewarded-video ad SDK as a game reaches it: initialise with the app identifier, load one
// video for an ad unit, ask whether it is loaded, show it, and hear when it was closed, when the
// player earned the reward and when a load failed. The World keeps its client under this
// interface (world.Context().Find<RewardedAds>()); an implementation may finish its work on
// other threads, but every event handler runs later on the main thread, during a frame (it is a
// System), never inside the call that caused it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace brasvel {

class RewardedAds {
  public:
    virtual ~RewardedAds() = default;
    enum class Event { Loaded, LoadFailed, Rewarded, Closed };
    using Handler = std::function<void()>;
    using Subscription = uint64_t;  // 0 is never a subscription

    // What the player sees of the video being shown, for an SDK whose video screen the game
    // draws itself (ours); an SDK with its own screen reports nothing.
    struct Playback {
        float elapsed = 0;  // seconds watched
        float length = 0;   // seconds until the reward is earned
        bool rewardEarned = false;
    };

    // False (and no video will ever load) when the identifier is refused.
    virtual bool Initialize(const std::string& appId) = 0;
    // Starts loading one video with a default request (no targeting). A load already under way,
    // or a video already loaded, is kept. A load that cannot start fails with LoadFailed.
    virtual void Load(const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded video; false, and nothing happens, when none is loaded or one is showing.
    virtual bool Show() = 0;
    virtual bool IsShowing() const = 0;

    virtual Subscription Subscribe(Event event, Handler handler) = 0;
    // Safe for an unknown or already removed subscription, also from inside a handler.
    virtual void Unsubscribe(Subscription subscription) = 0;

    virtual std::optional<Playback> ShownVideo() const = 0;
    // The player's close control on the video screen: before the end the reward is not earned.
    virtual void CloseVideo() = 0;
};

}  // namespace brasvel
