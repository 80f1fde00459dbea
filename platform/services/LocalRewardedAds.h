// Our own rewarded-video service, kept on this machine: a "video" is a countdown that the game
// draws over everything (ShownVideo), closed by the player through CloseVideo. Loading takes a
// configurable delay and can be made to fail. Loads finish, and every event is raised, on a
// worker thread, as a networked SDK's are; they reach the main thread only through a locked
// queue that PumpCallbacks empties (the World calls it in LateFrame). Without the worker the
// same work is timed by frame time and posted from the main thread, so headless runs and
// replays see every event in the same frame each time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/scene/System.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/VideoServiceOptions.h"

namespace brasvel {

class Logger;

class LocalRewardedAds final : public RewardedAds, public System {
  public:
    using Options = VideoServiceOptions;

    LocalRewardedAds(Options options, Logger& log);
    ~LocalRewardedAds() override;
    LocalRewardedAds(const LocalRewardedAds&) = delete;
    LocalRewardedAds& operator=(const LocalRewardedAds&) = delete;

    bool Initialize(const std::string& appId) override;
    void Load(const std::string& adUnitId) override;
    bool IsLoaded() const override { return state_ == State::Loaded; }
    bool Show() override;
    bool IsShowing() const override { return state_ == State::Showing; }
    Subscription Subscribe(Event event, Handler handler) override;
    void Unsubscribe(Subscription subscription) override;
    std::optional<Playback> ShownVideo() const override;
    void CloseVideo() override;

    // Ticks by this frame's real duration, then tells the game whether a video covers it.
    void LateFrame(World& world) override;
    // Plays the shown video on by `seconds`, starts the work due by then (without the worker)
    // and runs the results that are ready.
    void Tick(float seconds);

    // Main thread only: runs every event that is ready, in the order they became ready, and
    // returns how many ran. Events posted while it runs wait for the next call.
    int PumpCallbacks();
    // Blocks until the worker has posted every result due so far and has no work left (tests).
    void WaitForBackgroundWork();
    // Plays the shown video on by `seconds` (what LateFrame does with the frame time).
    void Advance(float seconds);

    int LoadRequests() const { return loadRequests_; }

  private:
    enum class State { Idle, Loading, Loaded, Showing };
    struct Job {
        double due;  // seconds: steady clock on the worker, frame time without it
        uint64_t order;
        std::function<void()> run;
    };

    // Runs `work` after `delaySeconds`, on the worker (or from LateFrame without one); the work
    // only posts results.
    void Schedule(float delaySeconds, std::function<void()> work);
    // Any thread: queues `fn` for the next PumpCallbacks.
    void Post(std::function<void()> fn);
    void PostEvent(Event event);
    void Dispatch(Event event);
    void WorkerLoop();
    static double SteadySeconds();
    static bool IsPrintableId(const std::string& id);

    Options options_;
    Logger& log_;
    bool initialized_ = false;
    State state_ = State::Idle;
    int loadRequests_ = 0;
    int failuresLeft_ = 0;
    Playback playback_;
    std::map<Subscription, std::pair<Event, Handler>> handlers_;
    Subscription nextSubscription_ = 1;
    bool pausedByVideo_ = false;  // the game was told the video covers it

    double frameClock_ = 0;        // frame seconds, for work timed without the worker
    std::vector<Job> inlineJobs_;  // main thread only
    uint64_t jobOrder_ = 0;

    std::mutex readyMutex_;
    std::vector<std::function<void()>> ready_;  // guarded by readyMutex_

    std::mutex jobsMutex_;
    std::condition_variable_any jobsChanged_;
    std::vector<Job> workerJobs_;  // guarded by jobsMutex_
    int workerBusy_ = 0;           // guarded by jobsMutex_: jobs taken and not yet finished
    uint64_t jobsVersion_ = 0;     // guarded by jobsMutex_: bumped by every new job
    bool stopping_ = false;        // guarded by jobsMutex_: the destructor has begun
    // std::thread, not jthread: the browser's C++ library has no jthread (and the browser
    // build never starts the worker). Last: stopped and joined before the rest dies.
    std::thread worker_;
};

}  // namespace brasvel
