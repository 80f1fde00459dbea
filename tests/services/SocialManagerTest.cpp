// The social wrapper over our own social network: results from a worker thread reach the game
// only in the frame loop, the user's identifier never reaches the log, a repeated start is
// harmless, and the friend picker stops time while it covers the game.
#include <gtest/gtest.h>

#include "frame/DeploymentSettings.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalSocialNetwork.h"
#include "services/AnalyticsInit.h"
#include "services/AnalyticsInitManager.h"
#include "services/AttributionInitManager.h"
#include "services/SocialManager.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SocialManagerTest : public GameWorldFixture {
  protected:
    World& Start(bool onWorker, std::chrono::milliseconds delay = std::chrono::milliseconds(1)) {
        WorldEngine& w = MakeGameWorld(0);
        LocalSocialNetwork::Options o;
        o.userId = "secret-user-4711";
        o.onWorker = onWorker;
        o.delay = delay;
        auto sdk = std::make_unique<LocalSocialNetwork>(o, log);
        social = sdk.get();
        w.AddSystem<SocialNetwork>(std::move(sdk));
        return w;
    }
    LocalSocialNetwork* social = nullptr;
};

TEST_F(SocialManagerTest, WorkerResultsArriveInTheFrameLoopAndTheUserIdIsNeverLogged) {
    Start(true);
    auto& m = world->CreateEntity("Social")->Add<SocialManager>();
    social->WaitForBackgroundWork();
    // Finished on the worker, but nothing changed for the game until the queue is pumped.
    EXPECT_FALSE(social->IsInitialized());
    EXPECT_FALSE(log.Contains("Social: app activated"));
    world->RunFrame(kFrame);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_TRUE(log.Contains("Social: app activated"));
    m.SocialLogin();
    social->WaitForBackgroundWork();
    world->RunFrame(kFrame);
    EXPECT_TRUE(social->IsLoggedIn());
    EXPECT_TRUE(log.Contains("Social: logged in"));
    EXPECT_TRUE(log.Contains("Social permission: public_profile"));
    EXPECT_TRUE(log.Contains("Social permission: email"));
    for (const auto& line : log.Captured())
        EXPECT_EQ(line.find("secret-user-4711"), std::string::npos) << line;
    m.SocialLogout();
    EXPECT_FALSE(social->IsLoggedIn());
}

TEST_F(SocialManagerTest, AHandlerForALeftSceneDoesNothingAndASecondStartOnlyActivates) {
    Start(true, std::chrono::milliseconds(300));
    EntityRef e = world->CreateEntity("Social");
    e->Add<SocialManager>();
    world->Destroy(e);
    world->RunFrame(kFrame);  // gone before the worker's result
    social->WaitForBackgroundWork();
    world->RunFrame(kFrame);
    EXPECT_TRUE(social->IsInitialized());
    EXPECT_FALSE(log.Contains("Social: initialisation callback"));
    world->CreateEntity("Social2")->Add<SocialManager>();
    world->RunFrame(kFrame);
    EXPECT_EQ(social->InitRequests(), 1);
    EXPECT_EQ(social->Activations(), 1);
}

TEST_F(SocialManagerTest, TheFriendPickerStopsTimeUntilItClosesEvenOverAPause) {
    Start(false);
    auto& m = world->CreateEntity("Social")->Add<SocialManager>();
    world->RunFrame(kFrame);
    world->SetTimeScale(0);  // paused with the pause button before
    m.SocialAppRequest();
    world->RunFrame(kFrame);
    EXPECT_TRUE(social->IsShowingRequestScreen());
    EXPECT_EQ(social->ShownRequest().message, "Hey! Come and play this awesome game!");
    EXPECT_EQ(world->Time().timeScale, 0);
    social->CloseRequestScreen(true);
    world->RunFrame(kFrame);
    EXPECT_EQ(world->Time().timeScale, 1);
    EXPECT_EQ(social->SentRequests(), 1);
}

class ServicesStartTest : public GameWorldFixture {
  protected:
    void Start(const std::string& key) {
        MakeGameWorld(0);
        auto settings = std::make_unique<DeploymentSettings>();
        settings->Set({}, key, "");
        world->Context().Emplace(std::move(settings));
        auto a = std::make_unique<LocalAttribution>();
        attribution = a.get();
        world->Context().Emplace<Attribution>(std::move(a));
        auto an = std::make_unique<LocalAnalytics>(log);
        analytics = an.get();
        world->Context().Emplace<Analytics>(std::move(an));
        EntityRef e = world->CreateEntity("Services");
        e->Add<AnalyticsInit>();
        e->Add<AnalyticsInitManager>();
        e->Add<AttributionInitManager>();
        world->RunFrame(kFrame);
    }
    LocalAttribution* attribution = nullptr;
    LocalAnalytics* analytics = nullptr;
};

TEST_F(ServicesStartTest, AnalyticsTwiceIsOneSessionAndAttributionReconnectsOncePerReturn) {
    Start("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(analytics->Requests(), 2);
    EXPECT_EQ(log.Count("Analytics: session started"), 1);
    EXPECT_EQ(attribution->ConnectionCount(), 1);
    world->Scheduling().BroadcastApplicationPause(true);
    EXPECT_EQ(attribution->ConnectionCount(), 1);
    world->Scheduling().BroadcastApplicationPause(false);
    EXPECT_EQ(attribution->ConnectionCount(), 2);
    EXPECT_TRUE(log.Contains("Attribution reconnected"));
}

TEST_F(ServicesStartTest, AMissingOrMalformedKeyIsLoggedAndNothingConnects) {
    for (const char* key : {"", "abcdefghijklmnopqrstuvwxyz012345", "SHORT"}) {
        Start(key);
        EXPECT_FALSE(attribution->IsConnected()) << key;
        EXPECT_TRUE(log.Contains("Attribution: no valid API key, not connected"));
        EXPECT_FALSE(log.Contains("Attribution initialised"));
    }
}

}  // namespace
}  // namespace brasvel::test
