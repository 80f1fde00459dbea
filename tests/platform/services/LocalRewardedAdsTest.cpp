// Our own rewarded-video service: a video loads after its delay (or fails as configured), plays
// for its length and is closed by the player; its events reach handlers only through
// PumpCallbacks on the calling thread, in order, also when the work ran on the worker thread.
#include <gmock/gmock.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/LocalRewardedAds.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using Event = RewardedAds::Event;

constexpr float kFrame = 1.0f / 60.0f;

class LocalRewardedAdsTest : public ::testing::Test {
  protected:
    LocalRewardedAdsTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }

    LocalRewardedAds& Make(LocalRewardedAds::Options o) {
        ads = std::make_unique<LocalRewardedAds>(o, log);
        for (Event e : {Event::Loaded, Event::LoadFailed, Event::Rewarded, Event::Closed})
            ads->Subscribe(e, [this, e] {
                events.push_back(e);
                threads.push_back(std::this_thread::get_id());
            });
        return *ads;
    }
    static LocalRewardedAds::Options Inline(float loadSeconds = 0.5f) {
        LocalRewardedAds::Options o;
        o.onWorker = false;
        o.loadSeconds = loadSeconds;
        o.videoSeconds = 2.0f;
        return o;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ads->Tick(kFrame);
    }

    Logger log;
    std::unique_ptr<LocalRewardedAds> ads;
    std::vector<Event> events;
    std::vector<std::thread::id> threads;
};

TEST_F(LocalRewardedAdsTest, AVideoLoadsAfterItsDelayPlaysToItsRewardAndClosesOnce) {
    LocalRewardedAds& a = Make(Inline(0.5f));
    ASSERT_TRUE(a.Initialize("app"));
    a.Load("unit");
    a.Load("unit");  // a load under way is kept, not doubled
    Ticks(29);
    EXPECT_FALSE(a.IsLoaded());
    Ticks(2);
    EXPECT_TRUE(a.IsLoaded());
    EXPECT_EQ(a.LoadRequests(), 1);
    a.Load("unit");  // a loaded video is kept
    EXPECT_EQ(a.LoadRequests(), 1);

    ASSERT_TRUE(a.Show());
    EXPECT_FALSE(a.Show()) << "a second show while one is showing";
    Ticks(60);
    ASSERT_TRUE(a.ShownVideo().has_value());
    EXPECT_NEAR(a.ShownVideo()->elapsed, 1.0f, 1e-3f);
    EXPECT_FALSE(a.ShownVideo()->rewardEarned);
    Ticks(61);
    EXPECT_TRUE(a.ShownVideo()->rewardEarned);
    a.CloseVideo();
    a.CloseVideo();
    Ticks(1);
    EXPECT_FALSE(a.IsShowing());
    EXPECT_FALSE(a.IsLoaded()) << "a video is shown once";
    EXPECT_THAT(events, ElementsAre(Event::Loaded, Event::Rewarded, Event::Closed));
}

TEST_F(LocalRewardedAdsTest, ClosedBeforeTheEndTheRewardIsNeverRaised) {
    LocalRewardedAds& a = Make(Inline(0));
    a.Initialize("app");
    a.Load("unit");
    Ticks(1);
    ASSERT_TRUE(a.Show());
    Ticks(100);
    a.CloseVideo();
    Ticks(200);
    EXPECT_THAT(events, ElementsAre(Event::Loaded, Event::Closed));
}

TEST_F(LocalRewardedAdsTest, ConfiguredFailuresComeFirstAndNothingLoadsBeforeInitialisation) {
    LocalRewardedAds::Options o = Inline(0.1f);
    o.failingLoads = 2;
    LocalRewardedAds& a = Make(o);
    a.Load("unit");  // not initialised
    Ticks(1);
    EXPECT_THAT(events, ElementsAre(Event::LoadFailed));
    EXPECT_FALSE(a.Initialize("bad id"));
    ASSERT_TRUE(a.Initialize("app"));
    for (int i = 0; i < 3; ++i) {
        a.Load("unit");
        Ticks(10);
    }
    EXPECT_THAT(events, ElementsAre(Event::LoadFailed, Event::LoadFailed, Event::LoadFailed,
                                    Event::Loaded));
    EXPECT_TRUE(a.IsLoaded());
}

TEST_F(LocalRewardedAdsTest, WithNoFillNoVideoEverLoads) {
    LocalRewardedAds::Options o = Inline(0);
    o.everyLoadFails = true;
    LocalRewardedAds& a = Make(o);
    a.Initialize("app");
    for (int i = 0; i < 5; ++i) {
        a.Load("unit");
        Ticks(2);
        EXPECT_FALSE(a.IsLoaded());
        EXPECT_FALSE(a.Show());
    }
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(LocalRewardedAdsTest, WorkDoneOnTheWorkerReachesHandlersOnlyThroughThePump) {
    LocalRewardedAds::Options o = Inline(0);
    o.onWorker = true;
    o.videoSeconds = 0.05f;
    LocalRewardedAds& a = Make(o);
    a.Initialize("app");
    a.Load("unit");
    a.WaitForBackgroundWork();
    EXPECT_TRUE(events.empty()) << "nothing runs before the main thread asks";
    EXPECT_FALSE(a.IsLoaded());
    EXPECT_EQ(a.PumpCallbacks(), 1);
    ASSERT_TRUE(a.IsLoaded());
    ASSERT_TRUE(a.Show());
    a.Tick(0.1f);  // the end of the video: the reward is raised on the worker
    a.WaitForBackgroundWork();
    a.CloseVideo();
    a.WaitForBackgroundWork();
    a.PumpCallbacks();
    EXPECT_THAT(events, ElementsAre(Event::Loaded, Event::Rewarded, Event::Closed));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(LocalRewardedAdsTest, AHandlerMayRemoveAnotherOrItselfWhileEventsAreDelivered) {
    LocalRewardedAds& a = Make(Inline(0));
    int first = 0, second = 0;
    RewardedAds::Subscription other = 0;
    RewardedAds::Subscription self = a.Subscribe(Event::Loaded, [&] {
        ++first;
        a.Unsubscribe(other);
        a.Unsubscribe(self);
    });
    other = a.Subscribe(Event::Loaded, [&] { ++second; });
    a.Initialize("app");
    a.Load("unit");
    Ticks(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    a.Unsubscribe(12345);  // unknown: harmless
}

TEST_F(LocalRewardedAdsTest, DestroyedWithWorkPendingItStopsItsWorkerCleanly) {
    LocalRewardedAds::Options o = Inline(30.0f);
    o.onWorker = true;
    LocalRewardedAds& a = Make(o);
    a.Initialize("app");
    a.Load("unit");
    ads.reset();  // must not wait for the 30 s load nor touch freed memory
    SUCCEED();
}

}  // namespace
}  // namespace brasvel::test
