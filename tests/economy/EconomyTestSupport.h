// A game World with the ad layer installed as the game installs it, over our local video
// service without its worker (so every load and reward happens in a known frame), and helpers
// to watch a video to its end or close it early.
#pragma once

#include <memory>
#include <string>

#include "platform/services/LocalRewardedAds.h"
#include "services/AdManager.h"
#include "services/AdServiceInit.h"
#include "services/AdSettings.h"
#include "tests/GameTestSupport.h"

namespace brasvel::test {

inline constexpr const char* kGoodAdsConfig = R"({"version": 1,
    "appId": "adnet-apps-0000000000000001~0000000001",
    "rewardedAdUnitId": "adnet-apps-0000000000000001/0000000002",
    "mediationAppKey": "0a1b2c3d"})";

class EconomyWorldFixture : public GameWorldFixture {
  protected:
    // A world on scene `index` with ad settings read from `config` and a local video service
    // that loads in `loadSeconds` and plays for 1 s.
    WorldEngine& MakeEconomyWorld(int index, const std::string& config = kGoodAdsConfig,
                                  float loadSeconds = 0.1f, int failingLoads = 0,
                                  bool onWorker = false) {
        WorldEngine& w = MakeGameWorld(index);
        w.Context().Emplace(AdSettings::Parse(config, "ads.json", log));
        LocalRewardedAds::Options o;
        o.onWorker = onWorker;
        o.loadSeconds = loadSeconds;
        o.videoSeconds = 1.0f;
        o.failingLoads = failingLoads;
        auto sdk = std::make_unique<LocalRewardedAds>(o, log);
        ads = sdk.get();
        w.AddSystem<RewardedAds>(std::move(sdk));
        return w;
    }

    // An entity with the ad SDK's start-up and an AdManager whose no-ads screen is `noAds`.
    AdManager& AddAdManager(EntityRef noAds, const char* name = "Ads") {
        EntityRef e = world->CreateEntity(name);
        e->Add<AdServiceInit>();
        AdManager& m = e->Add<AdManager>();
        m.NoAdsScreen = noAds;
        return m;
    }
    EntityRef Panel(const char* name) {
        EntityRef e = world->CreateEntity(name);
        e->SetActive(false);
        return e;
    }
    // Frames until the shown video has earned its reward, then the player closes it.
    void WatchToTheEnd() {
        for (int i = 0; i < 200 && ads->IsShowing() && !ads->ShownVideo()->rewardEarned; ++i)
            Frames(1);
        ads->CloseVideo();
        Frames(2);
    }
    void CloseEarly() {
        Frames(10);
        ads->CloseVideo();
        Frames(2);
    }
    int Coins() const { return prefs.GetInt("TotalNumberOfCoins", 0); }

    LocalRewardedAds* ads = nullptr;  // owned by the world
};

}  // namespace brasvel::test
