#include "app/GameSetup.h"

#include <memory>
#include <string_view>

#include "drawing/DrawingClasses.h"
#include "economy/EconomyClasses.h"
#include "frame/AchievementCatalogue.h"
#include "frame/FrameClasses.h"
#include "level/LevelClasses.h"
#include "menus/MenusClasses.h"
#include "platform/environment/Environment.h"
#include "platform/host/Host.h"
#include "platform/scene/World.h"
#include "platform/scene/WorldEngine.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalRewardedAds.h"
#include "platform/services/LocalSocialNetwork.h"
#include "powerups/PowerUpsClasses.h"
#include "services/ServicesClasses.h"
#include "stage/StageClasses.h"
#include "uiparticles/UiParticlesClasses.h"

namespace brasvel {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterFrameClasses(types);
    RegisterServicesClasses(types);
    RegisterUiParticlesClasses(types);
    RegisterDrawingClasses(types);
    RegisterLevelClasses(types);
    RegisterEconomyClasses(types);
    RegisterPowerUpsClasses(types);
    RegisterStageClasses(types);
    RegisterMenusClasses(types);
}

std::vector<SettingsSource> StartUpSettings::Sources() {
    std::vector<SettingsSource> files{ids->Source()};
    for (SettingsSource& file : deployment->Sources()) files.push_back(std::move(file));
    files.push_back(ads->Source());
    return files;
}

StartUpSettings ReadStartUpSettings(const std::filesystem::path& assetsRoot, Logger& log) {
    StartUpSettings settings;
    SettingsFile::ReadAll(assetsRoot, settings.Sources(), log);
    return settings;
}

void InstallGameServices(Host& host) {
    StartUpSettings settings = ReadStartUpSettings(host.AssetsDir(), host.Log());
    const bool threads = !host.Options().headless && environment::kWorkerThreads;
    WorldEngine& world = host.GetWorld();

    LocalGameServices::Options options;
    options.dataDir = host.DataDir();
    options.saving = host.DataFolderWritable();
    options.mayWrite = [&host] { return host.ClaimDataFolder(); };
    // Headless runs and replays must see sign-in in the same frame every time; a page without
    // threads finishes it on the main thread too.
    options.signInOnWorker = threads;
    for (std::string_view key : AchievementIds::kAll) {
        auto& catalogue =
            AchievementIds::IsLeaderboard(key) ? options.leaderboards : options.achievements;
        catalogue.push_back({settings.ids->Identifier(key), AchievementCatalogue::NameOf(key)});
    }
    world.Context().Emplace(std::move(settings.ids));
    world.AddSystem<GameServices>(
        std::make_unique<LocalGameServices>(std::move(options), host.Log()));
    world.Context().Emplace(std::move(settings.deployment));
    LocalSocialNetwork::Options social;
    social.onWorker = threads;
    world.AddSystem<SocialNetwork>(std::make_unique<LocalSocialNetwork>(social, host.Log()));
    world.Context().Emplace<Analytics>(std::make_unique<LocalAnalytics>(host.Log()));
    world.Context().Emplace<Attribution>(std::make_unique<LocalAttribution>());

    LocalRewardedAds::Options ads = settings.ads->local;
    // Headless runs and replays must see every load and reward in the same frame every time.
    ads.onWorker = threads;
    world.Context().Emplace(std::move(settings.ads));
    world.AddSystem<RewardedAds>(std::make_unique<LocalRewardedAds>(ads, host.Log()));
    world.Context().Emplace<AdMediation>(std::make_unique<LocalAdMediation>(host.Log()));
}

}  // namespace brasvel
