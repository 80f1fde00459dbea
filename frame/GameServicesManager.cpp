#include "frame/GameServicesManager.h"

#include <cstdint>
#include <string>

#include "frame/AchievementCatalogue.h"
#include "frame/AchievementIds.h"
#include "frame/PrefKeys.h"
#include "frame/Toast.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/World.h"
#include "platform/services/GameServices.h"

namespace brasvel {

GameServicesManager::SharedFlags& GameServicesManager::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void GameServicesManager::OnFirstFrame() {
    World& world = GetWorld();
    GameServices* sdk = world.Context().Find<GameServices>();
    // Configured and activated on every start, also when this run has signed in already.
    if (sdk) {
        sdk->Initialize(GameServicesConfig{});
        sdk->Activate();
    }
    SharedFlags& flags = Flags(world);
    if (flags.SignedIn) return;
    Log().Write("Trying to sign in 1!");
    Log().Write("Trying to sign in 2!");
    if (!sdk) return;
    // The SDK calls back on the main thread during a later frame (see GameServices).
    Logger* log = &world.Log();
    sdk->Authenticate([log, &flags](bool /*success*/) {
        flags.SignedIn = true;
        log->Write("Signed in!");
    });
}

void GameServicesManager::TellFirstEarning(World& world, std::string_view id) {
    if (AchievementIds::IsLeaderboard(id)) return;
    // Callers report again at every trigger (the chapter screen on every frame), so the player
    // is told once: the run's own record spares a store read per report.
    auto& told = Flags(world).Told;
    if (told.contains(id)) return;
    told.emplace(id);
    if (world.HasPrefs()) {
        PreferencesStore& prefs = world.Prefs();
        const std::string key = PrefKeys::AchievementEarned(id);
        if (prefs.GetInt(key, 0) == 1) return;
        prefs.SetInt(key, 1);
    }
    Toast::Show(world, "Achievement unlocked: " + AchievementCatalogue::NameOf(id));
}

void GameServicesManager::UnlockAchievement(World& world, std::string_view id) {
    TellFirstEarning(world, id);
    GameServices* sdk = world.Context().Find<GameServices>();
    if (!sdk) return;
    std::string identifier = AchievementIds::Resolve(world, id);
    Logger* log = &world.Log();
    sdk->ReportProgress(identifier, 100.0, [log, identifier](bool /*success*/) {
        log->Write("Success Achi Id: " + identifier);
    });
}

void GameServicesManager::ShowAchievementsUI(World& world) {
    if (GameServices* sdk = world.Context().Find<GameServices>()) sdk->ShowAchievementsUI();
}

void GameServicesManager::AddNrStarsToLeaderboard(World& world, std::string_view leaderboardId,
                                                  int nrStars) {
    if (!Flags(world).SignedIn) return;
    GameServices* sdk = world.Context().Find<GameServices>();
    if (!sdk) return;
    sdk->ReportScore(static_cast<int64_t>(nrStars), AchievementIds::Resolve(world, leaderboardId),
                     [](bool) {});
}

void GameServicesManager::ShowLeaderboardsUI(World& world) {
    if (GameServices* sdk = world.Context().Find<GameServices>()) sdk->ShowLeaderboardUI();
}

}  // namespace brasvel
