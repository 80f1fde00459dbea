#include "economy/EndLevelCoinsManager.h"

#include <string>

#include "economy/CoinBalance.h"
#include "economy/CollectCoins.h"
#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void EndLevelCoinsManager::OnFirstFrame() {
    _coinsGainedInCurrentLevel = CollectCoins::Flags(GetWorld()).CoinsGainedInCurrentLevel;
    ShowCount(_coinsGainedInCurrentLevel);
}

void EndLevelCoinsManager::OnFrame() {
    if (_doubled) return;
    _coinsGainedInCurrentLevel = CollectCoins::Flags(GetWorld()).CoinsGainedInCurrentLevel;
    ShowCount(_coinsGainedInCurrentLevel);
}

void EndLevelCoinsManager::ShowCount(int count) {
    if (UiText* text = CoinsNrText.Get()) text->Text = std::to_string(count);
}

void EndLevelCoinsManager::WatchAdDoubleCoins() {
    if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        sound->PlayOneShot("button_sound1");
    if (_doubled) return;
    brasvel::AdManager* ads = AdManager.Get();
    if (!ads) {
        Log().Warn("Double coins: no ad manager");
        return;
    }
    if (!brasvel::AdManager::Flags(GetWorld()).AdIsAvailable) {
        ads->ShowNoAdsScreen();
        return;
    }
    // The action may run after this panel is gone (a scene change): it checks first.
    Ref<EndLevelCoinsManager> self(this);
    ads->WatchRewardedAd([self] {
        if (EndLevelCoinsManager* panel = self.Get()) panel->DoubleCoins();
    });
}

void EndLevelCoinsManager::DoubleCoins() {
    if (_doubled) return;
    _doubled = true;
    if (DoubleCoinsContainer) DoubleCoinsContainer->SetActive(false);
    const int gained = _coinsGainedInCurrentLevel > 0 ? _coinsGainedInCurrentLevel : 0;
    ShowCount(CoinBalance::SaturatingSum(gained, gained));
    CoinBalance::Add(Prefs(), gained);
}

}  // namespace brasvel
