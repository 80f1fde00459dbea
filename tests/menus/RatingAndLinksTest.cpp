// Sessions, the rating prompt and the addresses the links may open.
#include <gtest/gtest.h>

#include "frame/DeploymentSettings.h"
#include "menus/RateManager.h"
#include "menus/SessionCountsManager.h"
#include "platform/services/UrlOpener.h"
#include "tests/GameTestSupport.h"
#include "tests/TestNames.h"

namespace brasvel::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RatingTest : public GameWorldFixture {
  protected:
    World& Start(int storedSessions) {
        prefs.SetInt("TotalNrOfSessions", storedSessions);
        WorldEngine& w = MakeGameWorld(0);
        auto settings = std::make_unique<DeploymentSettings>();
        settings->Set({"com.maker.game", "store.maker.example", "Maker", "maker.example"}, "", "");
        w.Context().Emplace(std::move(settings));
        auto url = std::make_unique<RecordingUrlOpener>();
        opener = url.get();
        w.Context().Emplace<UrlOpener>(std::move(url));
        w.CreateEntity("Sessions")->Add<SessionCountsManager>();
        panel = w.CreateEntity("RatePanel");
        panel->SetActive(false);
        rate = &w.CreateEntity("Rate")->Add<RateManager>();
        rate->RatePanel = panel;
        return w;
    }
    void RunSeconds(float s) {
        for (int i = 0; i < int(s / kFrame + 0.5f); ++i) world->RunFrame(kFrame);
    }
    bool PanelShown() const { return panel->ActiveSelf(); }

    RecordingUrlOpener* opener = nullptr;
    RateManager* rate = nullptr;
    EntityRef panel;
};

struct SessionCase {
    int stored;
    int published;  // earlier sessions, as the prompt sees them
    int storedAfter;
    bool prompt;
};

class SessionRuleTest : public RatingTest, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(SessionRuleTest, CountsOnceAndPromptsInEveryFifthSessionFromTheSecond) {
    const SessionCase c = GetParam();
    Start(c.stored);
    RunSeconds(3.2f);
    EXPECT_EQ(SessionCountsManager::Flags(*world).TotalNrOfSessions, c.published);
    EXPECT_EQ(prefs.GetInt("TotalNrOfSessions", 0), c.storedAfter);
    EXPECT_EQ(PanelShown(), c.prompt);
}

INSTANTIATE_TEST_SUITE_P(Counts, SessionRuleTest,
                         ::testing::Values(SessionCase{0, 0, 1, false}, SessionCase{1, 1, 2, true},
                                           SessionCase{5, 5, 6, false}, SessionCase{6, 6, 7, true},
                                           SessionCase{11, 11, 12, true},
                                           SessionCase{-4, 0, 1, false},
                                           SessionCase{2147483647, 2147483647, 2147483647, false}),
                         [](const ::testing::TestParamInfo<SessionCase>& info) {
                             return "Stored" + NamePart(std::to_string(info.param.stored));
                         });

TEST_F(RatingTest, ASessionIsCountedOncePerRunNotAtEveryMenuVisit) {
    Start(1);
    world->RunFrame(kFrame);
    world->LoadScene(0);
    world->RunFrame(kFrame);
    world->CreateEntity("Sessions")->Add<SessionCountsManager>();
    world->RunFrame(kFrame);
    EXPECT_EQ(prefs.GetInt("TotalNrOfSessions", 0), 2);
    EXPECT_EQ(log.Count("Nr. sessions: 1"), 1);
}

TEST_F(RatingTest, ThePromptWaitsThreeScaledSecondsAndAPauseHoldsIt) {
    Start(1);
    world->SetTimeScale(0);
    RunSeconds(5);
    EXPECT_FALSE(PanelShown());
    world->SetTimeScale(1);
    RunSeconds(2.9f);
    EXPECT_FALSE(PanelShown());
    RunSeconds(0.2f);
    EXPECT_TRUE(PanelShown());
}

TEST_F(RatingTest, RatingOpensTheStorePageAndIsKeptOnlyWhenItOpened) {
    Start(1);
    RunSeconds(3.2f);
    opener->SetFailing(true);
    rate->Rate();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(prefs.GetInt("UserRated", 0), 0);
    opener->SetFailing(false);
    rate->Rate();
    EXPECT_EQ(prefs.GetInt("UserRated", 0), 1);
    ASSERT_EQ(opener->Opened().size(), 1u);
    EXPECT_EQ(opener->Opened()[0],
              "https://store.maker.example/store/apps/details?id=com.maker.game");
    panel->SetActive(true);
    world->RunFrame(kFrame);
    EXPECT_FALSE(PanelShown());  // rated: hidden for good
}

TEST(UrlCheckTest, OnlyPlainHttpsAddressesPass) {
    struct Case {
        const char* address;
        bool safe;
    } cases[] = {
        {"https://store.maker.example/store/apps/details?id=com.maker.game", true},
        {"https://maker.example", true},
        {"http://maker.example/", false},
        {"file:///etc/passwd", false},
        {"https://maker.example/a b", false},
        {"https://Maker.example/", false},
        {"https://maker.example/\"&calc", false},
        {"https://-maker.example/", false},
        {"https://maker..example/", false},
        {"javascript:alert(1)", false},
        {"https:///path", false},
        // Hosts a browser reads as IP addresses, whatever the labels before the last.
        {"https://127.0.0.1/", false},
        {"https://169.254.169.254/latest/meta-data/", false},
        {"https://1.1/", false},
        {"https://0x7f.1/", false},
        {"https://2130706433/", false},
        {"https://maker.0x7f/", false},
        {"https://localhost/", false},
        {"https://7zip.example/", true},
        {"https://xn--bcher-kva.example/", true},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlOpener::IsSafeAddress(c.address), c.safe) << c.address;
    EXPECT_EQ(UrlOpener::PercentEncode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

TEST(UrlCheckTest, SettingsRefuseHostsAndIdsThatCouldSteerTheAddress) {
    EXPECT_TRUE(DeploymentSettings::IsHostName("store.maker.example"));
    EXPECT_FALSE(DeploymentSettings::IsHostName("evil.example/x?"));
    EXPECT_FALSE(DeploymentSettings::IsHostName("localhost"));
    EXPECT_FALSE(DeploymentSettings::IsHostName("a..b"));
    for (const char* ip : {"127.0.0.1", "169.254.169.254", "1.1", "0x7f.1", "0X7F.1", "1.0x7f"})
        EXPECT_FALSE(DeploymentSettings::IsHostName(ip)) << ip;
    EXPECT_TRUE(DeploymentSettings::IsApplicationId("com.maker.game_2"));
    EXPECT_FALSE(DeploymentSettings::IsApplicationId("com.maker.game&x=1"));
    EXPECT_FALSE(DeploymentSettings::IsApplicationId("game"));
    EXPECT_FALSE(DeploymentSettings::IsApplicationId("com..game"));
}

TEST(DeploymentSettingsTest, EachFileIsCheckedWithOneClearLine) {
    TempDir assets;
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    std::filesystem::create_directories(assets.Path() / "config");
    auto write = [&](const char* name, const char* text) {
        std::ofstream(assets.Path() / "config" / name) << text;
    };
    write("store.json", R"({"version": 1, "appId": "com.maker.game", "storeHost": "bad host",
        "developerName": "Maker", "policyHost": "maker.example"})");
    write("attribution.json", R"({"version": 1, "apiKey": "short"})");
    // social.json missing
    auto s = DeploymentSettings::Load(assets.Path(), log);
    EXPECT_TRUE(
        log.Contains("Settings config/store.json: \"storeHost\" is malformed; off: store links"));
    EXPECT_TRUE(log.Contains(
        "Settings config/attribution.json: \"apiKey\" is malformed; off: attribution"));
    EXPECT_EQ(log.Count("short"), 0);  // the value itself is never logged
    EXPECT_FALSE(s->StoreDetailsAddress());
    EXPECT_EQ(*s->PrivacyPolicyAddress(),
              "https://maker.example/privacy-gdpr/privacy-policy-for-applications/");
    EXPECT_TRUE(s->AttributionKey().empty());
    bool socialLine = false;
    for (const auto& l : log.Captured())
        socialLine |= l.rfind("Settings config/social.json: cannot read", 0) == 0;
    EXPECT_TRUE(socialLine);
}

TEST(DeploymentSettingsTest, AnAddressForAHostIsRefusedAndItsLinkStaysOff) {
    TempDir assets;
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    assets.Write("config/store.json", R"({"version": 1, "appId": "com.maker.game",
        "storeHost": "127.0.0.1", "developerName": "Maker", "policyHost": "169.254.169.254"})");
    auto s = DeploymentSettings::Load(assets.Path(), log);
    EXPECT_TRUE(
        log.Contains("Settings config/store.json: \"storeHost\" is malformed; off: store links"));
    EXPECT_TRUE(log.Contains(
        "Settings config/store.json: \"policyHost\" is malformed; off: privacy policy"));
    EXPECT_FALSE(s->StoreDetailsAddress());
    EXPECT_FALSE(s->DeveloperPageAddress());
    EXPECT_FALSE(s->PrivacyPolicyAddress());
}

TEST(DeploymentSettingsTest, ShippedSettingsAreAllGood) {
    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    auto s = DeploymentSettings::Load(BRASVEL_SOURCE_ASSETS, log);
    EXPECT_TRUE(log.Contains("Settings config/store.json: ok"));
    EXPECT_TRUE(log.Contains("Settings config/attribution.json: ok"));
    EXPECT_TRUE(log.Contains("Settings config/social.json: ok"));
}

}  // namespace
}  // namespace brasvel::test
