#include "powerups/PowerUpUpgrade.h"

#include <algorithm>
#include <string_view>

#include "economy/CoinBalance.h"
#include "economy/NotEnoughCoinsNotice.h"
#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/GlobalRefs.h"
#include "frame/PrefKeys.h"
#include "frame/SavingNotice.h"
#include "frame/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

void PowerUpUpgrade::OnFirstFrame() {
    const int stored = Prefs().GetInt(PrefKeys::LevelPowerUp(PowerUpName), 0);
    // Shown within the row; the stored value itself is left as it is.
    _powerUpLevel = std::clamp(stored, 0, std::max(0, MaxLevel()));
    if (stored != _powerUpLevel)
        Log().Warn("Stored upgrade level outside the row: " + std::to_string(stored));
    if (_powerUpLevel > 0) {
        PaintCircles(_powerUpLevel - 1);
        ShowPrice();
    }
    if (MaxLevel() <= 0) {
        // No purchase is possible in a row without two prices.
        if (UiButton* buy = PowerUpBuyButton.Get()) buy->SetInteractable(false);
        if (MaxLevel() < 0) return;
    }
    if (_powerUpLevel == MaxLevel()) EnterMaximumState();
}

void PowerUpUpgrade::OnFrame() {
    // Once per change, not per frame: four rows logging every frame filled the log (and, on a
    // nearly full disk, the space the saves need).
    if (_loggedLevel == _powerUpLevel) return;
    _loggedLevel = _powerUpLevel;
    Log().Write("PowerUpLevel: " + std::to_string(_powerUpLevel - 1));
}

void PowerUpUpgrade::BuyPowerUp() {
    if (MaxLevel() <= 0 || AtMaximum()) return;
    const int price = PowerUpPrices[static_cast<size_t>(_powerUpLevel)];
    if (price < 0) {
        Log().Warn("Upgrade price refused: " + std::to_string(price));
        return;
    }
    if (!SavingNotice::AllowPurchase(GetWorld())) return;
    const int total = CoinBalance::Read(Prefs());
    if (total < price) {
        NotEnoughCoinsNotice::Show(NotEnoughCoinsPanel, price, total);
        return;
    }
    // What the player paid for is stored first, in this call, so both reach the same save.
    const int bought = _powerUpLevel;
    SubtractCoins(price, total);
    ++_powerUpLevel;
    Prefs().SetInt(PrefKeys::LevelPowerUp(PowerUpName), _powerUpLevel);

    if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
        sound->PlayOneShot("PowerUpCollect");
    PaintCircles(bought);
    UnlockAchievement();
    ShowPrice();
    if (_powerUpLevel == MaxLevel()) EnterMaximumState();
}

void PowerUpUpgrade::SubtractCoins(int powerUpPrice, int totalCoins) {
    CoinBalance::Write(Prefs(), totalCoins - powerUpPrice);
}

void PowerUpUpgrade::PaintCircles(int upTo) {
    const int last = std::min(upTo, static_cast<int>(CircleImages.size()) - 1);
    for (int i = 0; i <= last; ++i)
        if (UiImage* circle = CircleImages[static_cast<size_t>(i)].Get())
            circle->Tint = BoughtCircleColor;
}

void PowerUpUpgrade::ShowPrice() {
    if (_powerUpLevel < 0 || _powerUpLevel > MaxLevel()) return;
    if (UiText* label = PowerUpPrice.Get())
        label->Text = std::to_string(PowerUpPrices[static_cast<size_t>(_powerUpLevel)]);
}

void PowerUpUpgrade::EnterMaximumState() {
    PaintCircles(_powerUpLevel);
    for (const EntityRef& e : ObjectsToDisableOnMaxUpgrade)
        if (e) e->SetActive(false);
    for (const EntityRef& e : ObjectsToEnableOnMaxUpgrade)
        if (e) e->SetActive(true);
    if (UiButton* buy = PowerUpBuyButton.Get()) buy->SetInteractable(false);
    Log().Write("Level MAX REACHED!");
}

void PowerUpUpgrade::UnlockAchievement() {
    struct Entry {
        std::string_view name, id;
        const char* line;
    };
    static constexpr Entry kTable[] = {
        {PrefKeys::MagnetTimer, AchievementIds::achievement_achievement_magnet_upgrade,
         "Upgrade magnet first time!"},
        {PrefKeys::InvincibilityTimer,
         AchievementIds::achievement_achievement_invincibility_upgrade,
         "Upgrade invincibility first time!"},
        {PrefKeys::SpeedTimer, AchievementIds::achievement_achievement_speed_upgrade,
         "Upgrade speed first time!"},
        {PrefKeys::SlowMotionTimer, AchievementIds::achievement_achievement_slow_upgrade,
         "Upgrade slow motion first time!"},
    };
    for (const Entry& e : kTable) {
        if (e.name != PowerUpName) continue;
        GameServicesManager::UnlockAchievement(GetWorld(), e.id);
        Log().Write(e.line);
    }
}

}  // namespace brasvel
