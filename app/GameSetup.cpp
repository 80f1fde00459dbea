#include "app/GameSetup.h"

#include <memory>
#include <string_view>

#include "drawing/DrawLine.h"
#include "drawing/DrawStraightLine.h"
#include "drawing/LineCollision.h"
#include "drawing/LineFade.h"
#include "drawing/PlayerTouch.h"
#include "economy/AdRewardManager.h"
#include "economy/AddCoinsManager.h"
#include "economy/CharacterSkinTrailManager.h"
#include "economy/CollectCoins.h"
#include "economy/DebugManager.h"
#include "economy/EndLevelCoinsManager.h"
#include "economy/NotEnoughCoinsNotice.h"
#include "economy/SetSkinsManager.h"
#include "economy/Skin.h"
#include "economy/SkinsBoughtManager.h"
#include "economy/UnlockSkinsManager.h"
#include "economy/UpdateUITotalCoins.h"
#include "frame/AchievementCatalogue.h"
#include "frame/AchievementIds.h"
#include "frame/DeploymentSettings.h"
#include "frame/GameServicesManager.h"
#include "frame/GameServicesScreen.h"
#include "frame/GlobalRefs.h"
#include "frame/PlayGlobalSound.h"
#include "frame/PlaySoundOnEnableManager.h"
#include "frame/ReportAchievementsManager.h"
#include "frame/ReportLeaderboardNrStarsGained.h"
#include "frame/SoundManager.h"
#include "frame/Toast.h"
#include "level/CreateStarsXMLFile.h"
#include "level/LevelBounds.h"
#include "level/LevelManager.h"
#include "level/LightCollision.h"
#include "level/StarPickup.h"
#include "menus/AnimatorDelay.h"
#include "menus/BackToMenuHelper.h"
#include "menus/ButtonLabelInteractableUpdater.h"
#include "menus/ChaptersUnlockManager.h"
#include "menus/GeneralPolicyManager.h"
#include "menus/LevelSelector.h"
#include "menus/LoadingScreen.h"
#include "menus/ModalPanel.h"
#include "menus/MusicTransition.h"
#include "menus/PanelSwitcher.h"
#include "menus/PauseManager.h"
#include "menus/QuitConfirm.h"
#include "menus/RateManager.h"
#include "menus/SessionCountsManager.h"
#include "menus/StarsXML.h"
#include "menus/ToggleSoundHelper.h"
#include "menus/UpdateStarsNrOnEndPanel.h"
#include "menus/UpdateUITotalStars.h"
#include "menus/VerifySound.h"
#include "menus/Watermark.h"
#include "platform/environment/Environment.h"
#include "platform/host/Host.h"
#include "platform/scene/World.h"
#include "platform/services/LocalAdMediation.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalAttribution.h"
#include "platform/services/LocalGameServices.h"
#include "platform/services/LocalRewardedAds.h"
#include "platform/services/LocalSocialNetwork.h"
#include "powerups/ActivateMagnetCoinPowerUp.h"
#include "powerups/InvincibilityPowerUp.h"
#include "powerups/MagnetCoinAttractor.h"
#include "powerups/PowerUpUpgrade.h"
#include "powerups/SlowMotionPowerUp.h"
#include "powerups/SpeedPowerUp.h"
#include "services/AdManager.h"
#include "services/AdServiceInit.h"
#include "services/AdSettings.h"
#include "services/AnalyticsInit.h"
#include "services/AnalyticsInitManager.h"
#include "services/AttributionInitManager.h"
#include "services/MediationInitManager.h"
#include "services/MediationPauseNotifier.h"
#include "services/RewardedVideoScreen.h"
#include "services/SocialManager.h"
#include "services/SocialRequestScreen.h"
#include "stage/BallGravity.h"
#include "stage/CameraSizeManager.h"
#include "stage/ChangeBackgroundImageHelper.h"
#include "stage/DestroyAfterTime.h"
#include "stage/DisableFollowPlayer.h"
#include "stage/FollowPlayer.h"
#include "stage/MoveCamera.h"
#include "stage/MoveLeftRight.h"
#include "stage/MoveUpDown.h"
#include "stage/RipplePostProcessor.h"
#include "stage/RotateFlareHolder.h"
#include "stage/RotateLeftRight.h"
#include "stage/RotateObject.h"
#include "stage/StayOffTheAction.h"
#include "stage/TurnOnLights.h"
#include "stage/TutorialManager.h"
#include "stage/UfoGravity.h"
#include "uiparticles/ParticleSystemOnUi.h"

namespace brasvel {

void RegisterGameTypes(TypeRegistry& types) {
    types.Register<GameServicesManager>("GameServicesManager");
    types.Register<GameServicesScreen>("GameServicesScreen");
    types.Register<ReportAchievementsManager>("ReportAchievementsManager");
    types.Register<ReportLeaderboardNrStarsGained>("ReportLeaderboardNrStarsGained");
    types.Register<SoundManager>("SoundManager");
    types.Register<PlayGlobalSound>("PlayGlobalSound");
    types.Register<PlaySoundOnEnableManager>("PlaySoundOnEnableManager");
    types.Register<BackToMenuHelper>("BackToMenuHelper");
    types.Register<LoadingScreen>("LoadingScreen");
    types.Register<ChaptersUnlockManager>("ChaptersUnlockManager");
    types.Register<LevelSelector>("LevelSelector");
    types.Register<PanelSwitcher>("PanelSwitcher");
    types.Register<ModalPanel>("ModalPanel");
    types.Register<DrawLine>("DrawLine");
    types.Register<DrawStraightLine>("DrawStraightLine");
    types.Register<LineCollision>("LineCollision");
    types.Register<LineFade>("LineFade");
    types.Register<PlayerTouch>("PlayerTouch");
    types.Register<LightCollision>("LightCollision");
    types.Register<LevelManager>("LevelManager");
    types.Register<LevelBounds>("LevelBounds");
    types.Register<CreateStarsXMLFile>("CreateStarsXMLFile");
    types.Register<StarsXML>("StarsXML");
    types.Register<StarPickup>("StarPickup");
    types.Register<Toast>("Toast");
    types.Register<UpdateStarsNrOnEndPanel>("UpdateStarsNrOnEndPanel");
    types.Register<UpdateUITotalStars>("UpdateUITotalStars");
    types.Register<ButtonLabelInteractableUpdater>("ButtonLabelInteractableUpdater");
    types.Register<AnimatorDelay>("AnimatorDelay");
    types.Register<PauseManager>("PauseManager");
    types.Register<QuitConfirm>("QuitConfirm");
    types.Register<ToggleSoundHelper>("ToggleSoundHelper");
    types.Register<VerifySound>("VerifySound");
    types.Register<MusicTransition>("MusicTransition");
    types.Register<Watermark>("Watermark");
    types.Register<SessionCountsManager>("SessionCountsManager");
    types.Register<RateManager>("RateManager");
    types.Register<GeneralPolicyManager>("GeneralPolicyManager");
    types.Register<ParticleSystemOnUi>("ParticleSystemOnUi");
    types.Register<SocialManager>("SocialManager");
    types.Register<SocialRequestScreen>("SocialRequestScreen");
    types.Register<AnalyticsInit>("AnalyticsInit");
    types.Register<AnalyticsInitManager>("AnalyticsInitManager");
    types.Register<AttributionInitManager>("AttributionInitManager");
    types.Register<CameraSizeManager>("CameraSizeManager");
    types.Register<StayOffTheAction>("StayOffTheAction");
    types.Register<ChangeBackgroundImageHelper>("ChangeBackgroundImageHelper");
    types.Register<FollowPlayer>("FollowPlayer");
    types.Register<MoveCamera>("MoveCamera");
    types.Register<DisableFollowPlayer>("DisableFollowPlayer");
    types.Register<MoveLeftRight>("MoveLeftRight");
    types.Register<MoveUpDown>("MoveUpDown");
    types.Register<RotateLeftRight>("RotateLeftRight");
    types.Register<RotateObject>("RotateObject");
    types.Register<UfoGravity>("UfoGravity");
    types.Register<BallGravity>("BallGravity");
    types.Register<TutorialManager>("TutorialManager");
    types.Register<TurnOnLights>("TurnOnLights");
    types.Register<RipplePostProcessor>("RipplePostProcessor");
    types.Register<RotateFlareHolder>("RotateFlareHolder");
    types.Register<DestroyAfterTime>("DestroyAfterTime");
    types.Register<SpeedPowerUp>("SpeedPowerUp");
    types.Register<SlowMotionPowerUp>("SlowMotionPowerUp");
    types.Register<ActivateMagnetCoinPowerUp>("ActivateMagnetCoinPowerUp");
    types.Register<InvincibilityPowerUp>("InvincibilityPowerUp");
    types.Register<MagnetCoinAttractor>("MagnetCoinAttractor");
    RegisterEconomyTypes(types);
}

void RegisterEconomyTypes(TypeRegistry& types) {
    types.Register<CollectCoins>("CollectCoins");
    types.Register<UpdateUITotalCoins>("UpdateUITotalCoins");
    types.Register<AddCoinsManager>("AddCoinsManager");
    types.Register<EndLevelCoinsManager>("EndLevelCoinsManager");
    types.Register<AdRewardManager>("AdRewardManager");
    types.Register<DebugManager>("DebugManager");
    types.Register<Skin>("Skin");
    types.Register<UnlockSkinsManager>("UnlockSkinsManager");
    types.Register<SkinsBoughtManager>("SkinsBoughtManager");
    types.Register<SetSkinsManager>("SetSkinsManager");
    types.Register<CharacterSkinTrailManager>("CharacterSkinTrailManager");
    types.Register<NotEnoughCoinsNotice>("NotEnoughCoinsNotice");
    types.Register<PowerUpUpgrade>("PowerUpUpgrade");
    types.Register<AdManager>("AdManager");
    types.Register<AdServiceInit>("AdServiceInit");
    types.Register<MediationInitManager>("MediationInitManager");
    types.Register<MediationPauseNotifier>("MediationPauseNotifier");
    types.Register<RewardedVideoScreen>("RewardedVideoScreen");
}

void InstallGameServices(Host& host) {
    auto ids = AchievementIds::Load(host.AssetsDir(), host.Log());
    LocalGameServices::Options options;
    options.dataDir = host.DataDir();
    options.saving = host.DataFolderWritable();
    options.mayWrite = [&host] { return host.ClaimDataFolder(); };
    // Headless runs and replays must see sign-in in the same frame every time; a page without
    // threads finishes it on the main thread too.
    options.signInOnWorker = !host.Options().headless && environment::kWorkerThreads;
    for (std::string_view key : AchievementIds::kAll) {
        auto& catalogue =
            AchievementIds::IsLeaderboard(key) ? options.leaderboards : options.achievements;
        catalogue.push_back({ids->Identifier(key), AchievementCatalogue::NameOf(key)});
    }
    World& world = host.GetWorld();
    world.AddService(std::move(ids));
    world.AddSystem(std::make_unique<LocalGameServices>(std::move(options), host.Log()));
    world.AddSystem(DeploymentSettings::Load(host.AssetsDir(), host.Log()));
    LocalSocialNetwork::Options social;
    social.onWorker = !host.Options().headless && environment::kWorkerThreads;
    world.AddSystem(std::make_unique<LocalSocialNetwork>(social, host.Log()));
    world.AddSystem(std::make_unique<LocalAnalytics>(host.Log()));
    world.AddSystem(std::make_unique<LocalAttribution>());
    InstallAdServices(host);
}

void InstallAdServices(Host& host) {
    std::unique_ptr<AdSettings> settings = AdSettings::Load(host.AssetsDir(), host.Log());
    LocalRewardedAds::Options options = settings->local;
    // Headless runs and replays must see every load and reward in the same frame every time.
    options.onWorker = !host.Options().headless && environment::kWorkerThreads;
    World& world = host.GetWorld();
    world.AddSystem(std::move(settings));
    world.AddSystem(std::make_unique<LocalRewardedAds>(options, host.Log()));
    world.AddSystem(std::make_unique<LocalAdMediation>(host.Log()));
}

}  // namespace brasvel
