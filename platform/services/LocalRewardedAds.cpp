#include "platform/services/LocalRewardedAds.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"

namespace brasvel {

LocalRewardedAds::LocalRewardedAds(Options options, Logger& log)
    : options_(options), log_(log), failuresLeft_(std::max(0, options.failingLoads)) {}

LocalRewardedAds::~LocalRewardedAds() {
    // The worker posts into this object: stop it before anything else goes.
    if (worker_.joinable()) {
        {
            std::lock_guard lock(jobsMutex_);
            stopping_ = true;
        }
        jobsChanged_.notify_all();
        worker_.join();
    }
}

bool LocalRewardedAds::IsPrintableId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
    });
}

bool LocalRewardedAds::Initialize(const std::string& appId) {
    if (!IsPrintableId(appId)) {
        log_.Warn("Rewarded ads: app identifier refused");
        return false;
    }
    initialized_ = true;
    return true;
}

void LocalRewardedAds::Load(const std::string& adUnitId) {
    if (!initialized_ || !IsPrintableId(adUnitId)) {
        log_.Write(initialized_ ? "Rewarded ads: ad unit refused"
                                : "Rewarded ads: load before initialisation");
        PostEvent(Event::LoadFailed);
        return;
    }
    if (state_ != State::Idle) return;
    state_ = State::Loading;
    ++loadRequests_;
    bool fails = options_.everyLoadFails;
    if (!fails && failuresLeft_ > 0) {
        --failuresLeft_;
        fails = true;
    }
    Schedule(options_.loadSeconds, [this, fails] {
        Post([this, fails] {
            if (state_ != State::Loading) return;
            state_ = fails ? State::Idle : State::Loaded;
            Dispatch(fails ? Event::LoadFailed : Event::Loaded);
        });
    });
}

bool LocalRewardedAds::Show() {
    if (state_ != State::Loaded) return false;
    state_ = State::Showing;
    playback_ = Playback{0, std::max(0.0f, options_.videoSeconds), false};
    return true;
}

std::optional<RewardedAds::Playback> LocalRewardedAds::ShownVideo() const {
    if (state_ != State::Showing) return std::nullopt;
    return playback_;
}

void LocalRewardedAds::Advance(float seconds) {
    if (state_ != State::Showing || playback_.rewardEarned) return;
    playback_.elapsed = std::min(playback_.length, playback_.elapsed + std::max(0.0f, seconds));
    if (playback_.elapsed < playback_.length) return;
    playback_.rewardEarned = true;
    PostEvent(Event::Rewarded);
}

void LocalRewardedAds::CloseVideo() {
    if (state_ != State::Showing) return;
    // The video is used up either way; before its end no reward was earned.
    state_ = State::Idle;
    PostEvent(Event::Closed);
}

RewardedAds::Subscription LocalRewardedAds::Subscribe(Event event, Handler handler) {
    const Subscription id = nextSubscription_++;
    handlers_.emplace(id, std::make_pair(event, std::move(handler)));
    return id;
}

void LocalRewardedAds::Unsubscribe(Subscription subscription) {
    handlers_.erase(subscription);
}

void LocalRewardedAds::Dispatch(Event event) {
    std::vector<Subscription> targets;
    for (const auto& [id, entry] : handlers_)
        if (entry.first == event) targets.push_back(id);
    for (Subscription id : targets) {
        // A handler may remove others (or itself) on the way.
        auto it = handlers_.find(id);
        if (it == handlers_.end() || !it->second.second) continue;
        Handler handler = it->second.second;
        try {
            handler();
        } catch (const std::exception& e) {
            log_.Warn(std::string("Rewarded ads: an event handler failed: ") + e.what());
        }
    }
}

void LocalRewardedAds::PostEvent(Event event) {
    Schedule(0, [this, event] { Post([this, event] { Dispatch(event); }); });
}

void LocalRewardedAds::Post(std::function<void()> fn) {
    std::lock_guard lock(readyMutex_);
    ready_.push_back(std::move(fn));
}

int LocalRewardedAds::PumpCallbacks() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(readyMutex_);
        batch.swap(ready_);
    }
    for (auto& fn : batch) fn();
    return static_cast<int>(batch.size());
}

double LocalRewardedAds::SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LocalRewardedAds::Schedule(float delaySeconds, std::function<void()> work) {
    const double delay = std::max(0.0f, delaySeconds);
    if (!options_.onWorker) {
        inlineJobs_.push_back({frameClock_ + delay, jobOrder_++, std::move(work)});
        return;
    }
    {
        std::lock_guard lock(jobsMutex_);
        workerJobs_.push_back({SteadySeconds() + delay, jobOrder_++, std::move(work)});
        ++jobsVersion_;
    }
    jobsChanged_.notify_all();
    if (!worker_.joinable()) worker_ = std::thread([this] { WorkerLoop(); });
}

void LocalRewardedAds::WorkerLoop() {
    auto earlier = [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    };
    std::unique_lock lock(jobsMutex_);
    while (!stopping_) {
        if (workerJobs_.empty()) {
            jobsChanged_.wait(lock, [&] { return stopping_ || !workerJobs_.empty(); });
            continue;
        }
        auto next = std::min_element(workerJobs_.begin(), workerJobs_.end(), earlier);
        const double wait = next->due - SteadySeconds();
        if (wait > 0) {
            const uint64_t seen = jobsVersion_;
            jobsChanged_.wait_for(lock, std::chrono::duration<double>(wait),
                                  [&] { return stopping_ || jobsVersion_ != seen; });
            continue;
        }
        Job job = std::move(*next);
        workerJobs_.erase(next);
        ++workerBusy_;
        lock.unlock();
        job.run();
        lock.lock();
        --workerBusy_;
        jobsChanged_.notify_all();
    }
}

void LocalRewardedAds::WaitForBackgroundWork() {
    std::unique_lock lock(jobsMutex_);
    jobsChanged_.wait(lock, [&] { return workerJobs_.empty() && workerBusy_ == 0; });
}

void LocalRewardedAds::LateFrame(World& world) {
    Tick(world.Time().unscaledDeltaTime);
    // A video covers the game as another application would: the game hears of a pause.
    if (IsShowing() != pausedByVideo_) {
        pausedByVideo_ = IsShowing();
        Engine(world).Scheduling().BroadcastApplicationPause(pausedByVideo_);
    }
}

void LocalRewardedAds::Tick(float dt) {
    Advance(dt);
    frameClock_ += std::max(0.0f, dt);
    if (!inlineJobs_.empty()) {
        std::vector<Job> due;
        auto split = std::stable_partition(inlineJobs_.begin(), inlineJobs_.end(),
                                           [&](const Job& j) { return j.due > frameClock_; });
        std::move(split, inlineJobs_.end(), std::back_inserter(due));
        inlineJobs_.erase(split, inlineJobs_.end());
        std::sort(due.begin(), due.end(), [](const Job& a, const Job& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        for (Job& job : due) job.run();
    }
    PumpCallbacks();
}

}  // namespace brasvel
