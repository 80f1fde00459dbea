// One row of the power-up shop: buying pays the price of the row's current level and raises
// the stored upgrade level ("LevelPowerUp" + PowerUpName) by one, which the power-up reads at
// the next level's start to choose its duration. The row shows the bought levels as painted
// circles and the next price, and switches to its maximum state at the last level.
// The balance and the new level are written before any sound, picture or achievement, so a
// failure on the way never loses coins; a stored level outside the row is shown clamped and is
// never rewritten; a negative price is refused.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class PowerUpUpgrade : public Behaviour {
  public:
    std::string PowerUpName;
    std::vector<EntityRef> ObjectsToDisableOnMaxUpgrade;
    std::vector<EntityRef> ObjectsToEnableOnMaxUpgrade;
    Ref<UiButton> PowerUpBuyButton;
    EntityRef NotEnoughCoinsPanel;
    Ref<UiText> PowerUpPrice;
    Color BoughtCircleColor = colors::White;
    std::vector<Ref<UiImage>> CircleImages;
    std::vector<int> PowerUpPrices;

    static void Describe(ClassTable<PowerUpUpgrade>& t) {
        using P = PowerUpUpgrade;
        t.Field<&P::PowerUpName>()
            .Field<&P::ObjectsToDisableOnMaxUpgrade>()
            .Field<&P::ObjectsToEnableOnMaxUpgrade>()
            .Field<&P::PowerUpBuyButton>()
            .Field<&P::NotEnoughCoinsPanel>()
            .Field<&P::PowerUpPrice>()
            .Field<&P::BoughtCircleColor>()
            .Field<&P::CircleImages>()
            .Field<&P::PowerUpPrices>()
            .Method<&P::BuyPowerUp>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;
    void BuyPowerUp();
    // Stores totalCoins - powerUpPrice as the balance.
    void SubtractCoins(int powerUpPrice, int totalCoins);

    int Level() const { return _powerUpLevel; }
    bool AtMaximum() const { return MaxLevel() >= 0 && _powerUpLevel >= MaxLevel(); }

  private:
    int MaxLevel() const { return static_cast<int>(PowerUpPrices.size()) - 1; }
    void PaintCircles(int upTo);  // circles 0..upTo
    void ShowPrice();
    void EnterMaximumState();
    void UnlockAchievement();

    int _powerUpLevel = 0;
    int _loggedLevel = -2;  // the level the log last showed; below any level at first
};

}  // namespace brasvel
