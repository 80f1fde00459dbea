#include "economy/AdRewardManager.h"

#include "economy/CoinBalance.h"
#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void AdRewardManager::OnFirstFrame() {
    _totalNrOfCoins = CoinBalance::Read(Prefs());
}

void AdRewardManager::WatchAdGetCoins(int nrCoinsReward) {
    if (nrCoinsReward <= 0) {
        Log().Warn("Coin reward refused: not a positive amount");
        return;
    }
    brasvel::AdManager* ads = AdManager.Get();
    if (!ads) {
        Log().Warn("Coin reward: no ad manager");
        return;
    }
    if (!brasvel::AdManager::Flags(GetWorld()).AdIsAvailable) {
        ads->ShowNoAdsScreen();
        return;
    }
    Ref<AdRewardManager> self(this);
    ads->WatchRewardedAd([self, nrCoinsReward] {
        if (AdRewardManager* m = self.Get()) m->GrantCoins(nrCoinsReward);
    });
}

void AdRewardManager::GrantCoins(int nrCoinsReward) {
    _totalNrOfCoins = CoinBalance::Add(Prefs(), nrCoinsReward);
    if (ModalWatchAdPanel) ModalWatchAdPanel->SetActive(false);
}

}  // namespace brasvel
