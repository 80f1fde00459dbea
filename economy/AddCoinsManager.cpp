#include "economy/AddCoinsManager.h"

#include <string>

#include "economy/CoinBalance.h"
#include "frame/GlobalRefs.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace brasvel {

void AddCoinsManager::OnFirstFrame() {
    GlobalRefs::Of(GetWorld()).AddCoinsManager = Ref<AddCoinsManager>(this);
    _totalNrOfCoins = CoinBalance::Read(Prefs());
}

void AddCoinsManager::OnFrame() {
    _totalNrOfCoins = CoinBalance::Read(Prefs());
}

void AddCoinsManager::AddCoins(int nrCoinsToAdd) {
    Log().Write("Added coins: " + std::to_string(nrCoinsToAdd));
    if (nrCoinsToAdd < 0) {
        Log().Warn("Negative coins refused");
        return;
    }
    _totalNrOfCoins = CoinBalance::Add(Prefs(), nrCoinsToAdd);
}

}  // namespace brasvel
