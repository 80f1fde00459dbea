#include "frame/FrameClasses.h"

#include "frame/GameServicesManager.h"
#include "frame/GameServicesScreen.h"
#include "frame/PlayGlobalSound.h"
#include "frame/PlaySoundOnEnableManager.h"
#include "frame/ReportAchievementsManager.h"
#include "frame/ReportLeaderboardNrStarsGained.h"
#include "frame/SoundManager.h"
#include "frame/Toast.h"

namespace brasvel {

void RegisterFrameClasses(TypeRegistry& types) {
    types.Register<GameServicesManager>();
    types.Register<GameServicesScreen>();
    types.Register<ReportAchievementsManager>();
    types.Register<ReportLeaderboardNrStarsGained>();
    types.Register<SoundManager>();
    types.Register<PlayGlobalSound>();
    types.Register<PlaySoundOnEnableManager>();
    types.Register<Toast>();
}

}  // namespace brasvel
