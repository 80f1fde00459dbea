#include "frame/GameServicesManager.h"

#include <cstdint>
#include <string>

#include "frame/AchievementIds.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/services/GameServices.h"

namespace brasvel {

GameServicesManager::SharedFlags& GameServicesManager::Flags(World& world) {
    return world.State<SharedFlags>();
}

void GameServicesManager::OnFirstFrame() {
    World& world = GetWorld();
    GameServices* sdk = world.GetSystem<GameServices>();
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

void GameServicesManager::UnlockAchievement(World& world, std::string_view id) {
    GameServices* sdk = world.GetSystem<GameServices>();
    if (!sdk) return;
    std::string identifier = AchievementIds::Resolve(world, id);
    Logger* log = &world.Log();
    sdk->ReportProgress(identifier, 100.0, [log, identifier](bool /*success*/) {
        log->Write("Success Achi Id: " + identifier);
    });
}

void GameServicesManager::ShowAchievementsUI(World& world) {
    if (GameServices* sdk = world.GetSystem<GameServices>()) sdk->ShowAchievementsUI();
}

void GameServicesManager::AddNrStarsToLeaderboard(World& world, std::string_view leaderboardId,
                                                  int nrStars) {
    if (!Flags(world).SignedIn) return;
    GameServices* sdk = world.GetSystem<GameServices>();
    if (!sdk) return;
    sdk->ReportScore(static_cast<int64_t>(nrStars), AchievementIds::Resolve(world, leaderboardId),
                     [](bool) {});
}

void GameServicesManager::ShowLeaderboardsUI(World& world) {
    if (GameServices* sdk = world.GetSystem<GameServices>()) sdk->ShowLeaderboardUI();
}

}  // namespace brasvel
