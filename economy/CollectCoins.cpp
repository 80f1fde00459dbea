#include "economy/CollectCoins.h"

#include <algorithm>
#include <string>

#include "economy/CoinBalance.h"
#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "platform/io/PreferencesStore.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

CollectCoins::SharedFlags& CollectCoins::Flags(World& world) {
    return world.Context().Get<SharedFlags>();
}

void CollectCoins::OnFirstFrame() {
    _totalNumberOfCoins = CoinBalance::Read(Prefs());
    _totalNumberOfCoinsAtTheBegginingOfTheLevel = _totalNumberOfCoins;
    // The previous level's count must not reach this level's win panel.
    Flags(GetWorld()).CoinsGainedInCurrentLevel = 0;
    Flags(GetWorld()).CoinsSpentInCurrentLevel = 0;
    UpdateGained();
}

void CollectCoins::OnFrame() {
    UpdateGained();
}

void CollectCoins::UpdateGained() {
    _totalNumberOfCoins = CoinBalance::Read(Prefs());
    const int gained = _totalNumberOfCoins - _totalNumberOfCoinsAtTheBegginingOfTheLevel +
                       Flags(GetWorld()).CoinsSpentInCurrentLevel;
    Flags(GetWorld()).CoinsGainedInCurrentLevel = gained;
    if (UiText* text = TextCoinsGainedInCurrentLevel.Get()) text->Text = std::to_string(gained);
}

void CollectCoins::OnTriggerEnter(Collider& other) {
    Entity& coin = other.GetEntity();
    if (!coin.CompareTag("Coin")) return;
    // A coin touching two of the character's colliders in one step counts once.
    if (std::find(_taken.begin(), _taken.end(), coin.Id()) != _taken.end()) return;
    _taken.push_back(coin.Id());

    if (_ok == 0) {
        if (Animator* counter = CoinUIAnimator.Get()) counter->SetTrigger("ShowCoinUI");
        _ok = 1;
        StartTask(WaitFewSeconds());
    }
    // Counted first: the effects below are optional and must not cost the player the coin.
    _totalNumberOfCoins = CoinBalance::Add(Prefs(), kCoinValue);
    UpdateGained();
    if (ParticleToInstantiate) {
        if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
            sound->PlayOneShot("CoinPickup1");
        GetWorld().Instantiate(ParticleToInstantiate, coin.Position());
    }
    GetWorld().Destroy(coin.Ref());
}

Task CollectCoins::WaitFewSeconds() {
    co_await WaitForSeconds(3.0f);
    _ok = 0;
}

}  // namespace brasvel
