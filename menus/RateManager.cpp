#include "menus/RateManager.h"

#include "frame/DeploymentSettings.h"
#include "frame/PrefKeys.h"
#include "menus/SessionCountsManager.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/UrlOpener.h"

namespace brasvel {

void RateManager::OnFirstFrame() {
    _onlyOnce = false;
}

void RateManager::OnFrame() {
    _userRated = Prefs().GetInt(PrefKeys::UserRated, 0);
    const int earlier = SessionCountsManager::Flags(GetWorld()).TotalNrOfSessions;
    if (_userRated != 0 || !PromptDue(earlier)) {
        if (RatePanel) RatePanel->SetActive(false);
        return;
    }
    // While due, the panel is left alone: one the player closed stays closed.
    if (!_onlyOnce) {
        _onlyOnce = true;
        StartTask(ActivatePanelDelay());
    }
}

Task RateManager::ActivatePanelDelay() {
    co_await WaitForSeconds(3.0f);
    if (RatePanel) RatePanel->SetActive(true);
}

void RateManager::Rate() {
    World& world = GetWorld();
    if (RatePanel) RatePanel->SetActive(false);
    const auto address = DeploymentSettings::Of(world).StoreDetailsAddress();
    UrlOpener* opener = world.Context().Find<UrlOpener>();
    if (!address || !opener || !opener->Open(*address)) {
        Log().Warn("Rate: the store page did not open");
        return;
    }
    Prefs().SetInt(PrefKeys::UserRated, 1);
}

void RateManager::Close() {
    if (RatePanel) RatePanel->SetActive(false);
}

}  // namespace brasvel
