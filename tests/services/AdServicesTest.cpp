// The ad services' start-up: the deployment settings are checked (a malformed file switches
// videos off, never the game), the mediation SDK is started with its key and told of pauses,
// and the video screen shows our local video with its countdown and its close button.
#include <gmock/gmock.h>

#include "platform/services/LocalAdMediation.h"
#include "services/MediationInitManager.h"
#include "services/MediationPauseNotifier.h"
#include "services/RewardedVideoScreen.h"
#include "tests/economy/EconomyTestSupport.h"

namespace brasvel::test {
namespace {

struct SettingsCase {
    const char* name;
    const char* text;
    bool videos, mediation;
};

class AdSettingsTest : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(AdSettingsTest, OnlyWellFormedIdentifiersSwitchTheServicesOn) {
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    auto s = AdSettings::Parse(GetParam().text, "ads.json", log);
    EXPECT_EQ(s->videosUsable, GetParam().videos);
    EXPECT_EQ(s->mediationUsable, GetParam().mediation);
    bool videosOff = false;
    for (const auto& line : log.Captured())
        videosOff |= line.starts_with("Settings ads.json: ") &&
                     line.find("; off: rewarded videos") != std::string::npos;
    EXPECT_EQ(videosOff, !GetParam().videos) << "a malformed file is logged";
    EXPECT_EQ(log.Contains("Settings ads.json: ok"), GetParam().videos && GetParam().mediation);
    // Identifiers are deployment secrets of a kind: never written to the log.
    for (const auto& line : log.Captured()) EXPECT_EQ(line.find("adnet-apps-"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdSettingsTest,
    ::testing::Values(
        SettingsCase{"Good", kGoodAdsConfig, true, true},
        SettingsCase{"NotJson", "{\"version\": 1, ", false, false},
        SettingsCase{"NotAnObject", "[1, 2]", false, false},
        SettingsCase{"WrongVersion", R"({"version": 2, "appId": "x"})", false, false},
        SettingsCase{"ShortAppId",
                     R"({"version": 1, "appId": "adnet-apps-1~2",
                         "rewardedAdUnitId": "adnet-apps-0000000000000001/0000000002",
                         "mediationAppKey": "0a1b2c3d"})",
                     false, true},
        SettingsCase{"SpaceInUnit",
                     R"({"version": 1, "appId": "adnet-apps-0000000000000001~0000000001",
                         "rewardedAdUnitId": "adnet-apps-0000000000000001 0000000002",
                         "mediationAppKey": "0a1b2c3d"})",
                     false, true},
        SettingsCase{"UnitNotAString",
                     R"({"version": 1, "appId": "adnet-apps-0000000000000001~0000000001",
                         "rewardedAdUnitId": 17, "mediationAppKey": "0a1b2c3d"})",
                     false, true},
        SettingsCase{"KeyNotHex",
                     R"({"version": 1, "appId": "adnet-apps-0000000000000001~0000000001",
                         "rewardedAdUnitId": "adnet-apps-0000000000000001/0000000002",
                         "mediationAppKey": "0a1b2c3z"})",
                     true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AdSettingsFile, TheShippedSettingsAreUsable) {
    Logger log;
    log.SetEchoToStderr(false);
    auto s = AdSettings::Load(BRASVEL_SOURCE_ASSETS, log);
    EXPECT_TRUE(s->videosUsable);
    EXPECT_TRUE(s->mediationUsable);
    EXPECT_GT(s->local.videoSeconds, 0);
}

class AdStartUpTest : public EconomyWorldFixture {};

TEST_F(AdStartUpTest, MediationStartsWithItsKeyAndHearsOfTheVideoCoveringTheGame) {
    MakeEconomyWorld(1);
    auto mediationSdk = std::make_unique<LocalAdMediation>(log);
    LocalAdMediation* mediation = mediationSdk.get();
    world->Context().Emplace<AdMediation>(std::move(mediationSdk));
    EntityRef e = world->CreateEntity("Ads");
    e->Add<MediationInitManager>();
    e->Add<MediationPauseNotifier>();
    AdManager& m = AddAdManager(Panel("NoAds"), "Videos");
    Frames(30);
    EXPECT_TRUE(mediation->IsInitialized());
    EXPECT_THAT(mediation->AdUnits(),
                ::testing::ElementsAre("rewardedvideo", "interstitial", "offerwall", "banner"));
    EXPECT_TRUE(log.Contains("Mediation integration validated"));
    m.WatchRewardedAd([] {});
    Frames(1);
    EXPECT_TRUE(mediation->IsPaused());
    CloseEarly();
    EXPECT_FALSE(mediation->IsPaused());
    EXPECT_EQ(mediation->PauseReports(), 2);
}

TEST_F(AdStartUpTest, TheVideoScreenCountsDownAndOffersToCloseFromTheStart) {
    MakeEconomyWorld(1);
    AdManager& m = AddAdManager(Panel("NoAds"));
    EntityRef panel = Panel("VideoPanel");
    auto& screen = world->CreateEntity("VideoScreen")->Add<RewardedVideoScreen>();
    screen.Panel = panel;
    screen.CountdownText = Ref<UiText>(&world->CreateEntity("Count", panel)->Add<UiText>());
    screen.CloseLabel = Ref<UiText>(&world->CreateEntity("Close", panel)->Add<UiText>());
    screen.ProgressBar = Ref<UiImage>(&world->CreateEntity("Bar", panel)->Add<UiImage>());
    Frames(30);
    EXPECT_FALSE(panel->ActiveSelf());
    int granted = 0;
    m.WatchRewardedAd([&] { ++granted; });
    Frames(1);
    ASSERT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(screen.CountdownText->Text, "Reward in 1 s");
    EXPECT_EQ(screen.CloseLabel->Text, "Close (no reward)");
    Frames(70);
    EXPECT_EQ(screen.CountdownText->Text, "Reward earned!");
    EXPECT_EQ(screen.CloseLabel->Text, "Close");
    EXPECT_FLOAT_EQ(screen.ProgressBar->FillAmount(), 1.0f);
    world->Host().SetBackPressed(true);  // the back key closes it like the button
    Frames(1);
    world->Host().SetBackPressed(false);
    Frames(2);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace brasvel::test
