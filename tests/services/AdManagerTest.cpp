// The AdManager: a reward reaches the game once, on the main thread, only for the manager that
// showed the video and only after the video is closed; an early close, no video or unusable
// settings grant nothing and always show the no-ads screen; failed loads are tried again a
// bounded number of times; a manager gone with its scene is never called.
#include <gmock/gmock.h>

#include <stdexcept>
#include <thread>

#include "economy/AdRewardManager.h"
#include "economy/EndLevelCoinsManager.h"
#include "tests/economy/EconomyTestSupport.h"

namespace brasvel::test {
namespace {

class AdManagerTest : public EconomyWorldFixture {
  protected:
    void Ready(AdManager& m) {
        for (int i = 0; i < 60 && !AdManager::Flags(*world).AdIsAvailable; ++i) Frames(1);
        ASSERT_TRUE(AdManager::Flags(*world).AdIsAvailable);
        (void)m;
    }
};

// Every way of asking for a video in the first frame of a run, before any AdManager has run
// its frame, shows the no-ads screen and grants nothing.
struct EarlyPress {
    const char* name;
    void (*press)(Entity& callers, AdManager& m, int& granted);
};

class AdManagerEarlyPressTest : public AdManagerTest,
                                public ::testing::WithParamInterface<EarlyPress> {};

TEST_P(AdManagerEarlyPressTest, APressBeforeAnyVideoLoadedShowsTheNoAdsScreen) {
    MakeEconomyWorld(1);
    EntityRef noAds = Panel("NoAds");
    AdManager& m = AddAdManager(noAds);
    EntityRef callers = world->CreateEntity("Callers");
    callers->Add<EndLevelCoinsManager>().AdManager = Ref<AdManager>(&m);
    callers->Add<AdRewardManager>().AdManager = Ref<AdManager>(&m);
    int granted = 0;
    GetParam().press(*callers, m, granted);
    EXPECT_TRUE(noAds->ActiveSelf());
    Frames(120);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_FALSE(ads->IsShowing());
}

INSTANTIATE_TEST_SUITE_P(
    Callers, AdManagerEarlyPressTest,
    ::testing::Values(
        EarlyPress{"Direct", [](Entity&, AdManager& m,
                                int& granted) { m.WatchRewardedAd([&granted] { ++granted; }); }},
        EarlyPress{"DoubleCoins",
                   [](Entity& c, AdManager&, int&) {
                       c.Get<EndLevelCoinsManager>()->WatchAdDoubleCoins();
                   }},
        EarlyPress{"CoinsForAVideo", [](Entity& c, AdManager&,
                                        int&) { c.Get<AdRewardManager>()->WatchAdGetCoins(50); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AWatchedVideoGrantsItsActionOnceAfterItIsClosed) {
    MakeEconomyWorld(1);
    AdManager& m = AddAdManager(Panel("NoAds"));
    Ready(m);
    int granted = 0;
    m.WatchRewardedAd([&] { ++granted; });
    ASSERT_TRUE(ads->IsShowing());
    for (int i = 0; i < 200 && !ads->ShownVideo()->rewardEarned; ++i) Frames(1);
    Frames(5);
    EXPECT_EQ(granted, 0) << "the game is still behind the video";
    ads->CloseVideo();
    Frames(3);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(log.Count("The user is rewarded!"), 1);
    Frames(120);
    EXPECT_EQ(granted, 1);
    EXPECT_TRUE(AdManager::Flags(*world).AdIsAvailable) << "the next video has loaded";
    EXPECT_EQ(ads->LoadRequests(), 2);
}

TEST_F(AdManagerTest, ClosedEarlyGrantsNothingNowOrWithTheNextVideo) {
    MakeEconomyWorld(1);
    AdManager& m = AddAdManager(Panel("NoAds"));
    Ready(m);
    int first = 0, second = 0;
    m.WatchRewardedAd([&] { ++first; });
    CloseEarly();
    EXPECT_EQ(log.Count("Reload another ad!"), 1);
    Ready(m);
    m.WatchRewardedAd([&] { ++second; });
    WatchToTheEnd();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, ARewardRaisedOnTheWorkerRunsTheActionOnTheMainThreadOnce) {
    MakeEconomyWorld(1, kGoodAdsConfig, 0.0f, 0, /*onWorker=*/true);
    AdManager& m = AddAdManager(Panel("NoAds"));
    auto frame = [&] {
        ads->WaitForBackgroundWork();
        Frames(1);
    };
    for (int i = 0; i < 200 && !AdManager::Flags(*world).AdIsAvailable; ++i) frame();
    ASSERT_TRUE(AdManager::Flags(*world).AdIsAvailable);
    int granted = 0;
    std::thread::id ranOn;
    m.WatchRewardedAd([&] {
        ++granted;
        ranOn = std::this_thread::get_id();
    });
    for (int i = 0; i < 200 && !ads->ShownVideo()->rewardEarned; ++i) frame();
    ads->CloseVideo();
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(AdManagerTest, OnlyTheManagerThatShowedTheVideoIsRewarded) {
    MakeEconomyWorld(1);
    EntityRef noAds = Panel("NoAds");
    AdManager& shower = AddAdManager(noAds, "A");
    AdManager& other = AddAdManager(noAds, "B");
    Ready(shower);
    int a = 0, b = 0;
    other.WatchRewardedAd([&] { ++b; });
    CloseEarly();  // b's video, closed early: b's action is dropped
    Ready(shower);
    shower.WatchRewardedAd([&] { ++a; });
    other.WatchRewardedAd([&] { ++b; });  // while a video shows: ignored
    WatchToTheEnd();
    Frames(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(AdManagerTest, AFailingActionIsNotGrantedAgain) {
    MakeEconomyWorld(1);
    AdManager& m = AddAdManager(Panel("NoAds"));
    Ready(m);
    int calls = 0;
    m.WatchRewardedAd([&] {
        ++calls;
        throw std::runtime_error("grant failed");
    });
    WatchToTheEnd();
    Frames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(AdManagerTest, AManagerGoneWithItsSceneIsNeverCalledByLaterEvents) {
    MakeEconomyWorld(1);
    AdManager& m = AddAdManager(Panel("NoAds"));
    Ready(m);
    int granted = 0;
    m.WatchRewardedAd([&] { ++granted; });
    Frames(5);
    ASSERT_TRUE(
        world->Director().LoadSceneNow(2));  // the manager is destroyed while its video shows
    WatchToTheEnd();
    Frames(10);
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(log.Count("Reload another ad!"), 0);
}

TEST_F(AdManagerTest, AFailedLoadIsTriedAgainABoundedNumberOfTimes) {
    MakeEconomyWorld(1, kGoodAdsConfig, 0.1f, /*failingLoads=*/100);
    AdManager& m = AddAdManager(Panel("NoAds"));
    m.MaxLoadRetries = 3;
    m.RetryDelaySeconds = 0.5f;
    Frames(60 * 10);
    EXPECT_EQ(ads->LoadRequests(), 4) << "the first load and three more";
    EXPECT_FALSE(AdManager::Flags(*world).AdIsAvailable);
    EXPECT_EQ(log.Count("Rewarded video failed to load; no more tries"), 1);
}

TEST_F(AdManagerTest, AFlakyLoadRecoversOnARetry) {
    MakeEconomyWorld(1, kGoodAdsConfig, 0.1f, /*failingLoads=*/2);
    AdManager& m = AddAdManager(Panel("NoAds"));
    m.RetryDelaySeconds = 0.5f;
    Frames(60 * 3);
    EXPECT_TRUE(AdManager::Flags(*world).AdIsAvailable);
    EXPECT_EQ(ads->LoadRequests(), 3);
}

TEST_F(AdManagerTest, UnusableSettingsMeanNoVideoAndTheNoAdsScreen) {
    MakeEconomyWorld(1, R"({"version": 1, "appId": "short", "rewardedAdUnitId": "x"})");
    EntityRef noAds = Panel("NoAds");
    AdManager& m = AddAdManager(noAds);
    Frames(120);
    EXPECT_FALSE(AdManager::Flags(*world).AdIsAvailable);
    EXPECT_EQ(ads->LoadRequests(), 0);
    int granted = 0;
    m.WatchRewardedAd([&] { ++granted; });
    EXPECT_TRUE(noAds->ActiveSelf());
    EXPECT_FALSE(ads->IsShowing());
}

}  // namespace
}  // namespace brasvel::test
