#include "menus/MenusClasses.h"

#include "menus/AnimatorDelay.h"
#include "menus/BackToMenuHelper.h"
#include "menus/ButtonLabelInteractableUpdater.h"
#include "menus/ChaptersUnlockManager.h"
#include "menus/GeneralPolicyManager.h"
#include "menus/LevelSelector.h"
#include "menus/LevelWatchToggle.h"
#include "menus/LoadingScreen.h"
#include "menus/ModalPanel.h"
#include "menus/MusicTransition.h"
#include "menus/PanelSwitcher.h"
#include "menus/PauseManager.h"
#include "menus/QuitConfirm.h"
#include "menus/RateManager.h"
#include "menus/ReplayExporter.h"
#include "menus/SessionCountsManager.h"
#include "menus/SharedReplayOpener.h"
#include "menus/StarsXML.h"
#include "menus/ToggleSoundHelper.h"
#include "menus/UpdateStarsNrOnEndPanel.h"
#include "menus/UpdateUITotalStars.h"
#include "menus/VerifySound.h"
#include "menus/Watermark.h"

namespace brasvel {

void RegisterMenusClasses(TypeRegistry& types) {
    types.Register<BackToMenuHelper>();
    types.Register<LevelWatchToggle>();
    types.Register<LoadingScreen>();
    types.Register<ChaptersUnlockManager>();
    types.Register<LevelSelector>();
    types.Register<SharedReplayOpener>();
    types.Register<ReplayExporter>();
    types.Register<PanelSwitcher>();
    types.Register<ModalPanel>();
    types.Register<StarsXML>();
    types.Register<UpdateStarsNrOnEndPanel>();
    types.Register<UpdateUITotalStars>();
    types.Register<ButtonLabelInteractableUpdater>();
    types.Register<AnimatorDelay>();
    types.Register<PauseManager>();
    types.Register<QuitConfirm>();
    types.Register<ToggleSoundHelper>();
    types.Register<VerifySound>();
    types.Register<MusicTransition>();
    types.Register<Watermark>();
    types.Register<SessionCountsManager>();
    types.Register<RateManager>();
    types.Register<GeneralPolicyManager>();
}

}  // namespace brasvel
