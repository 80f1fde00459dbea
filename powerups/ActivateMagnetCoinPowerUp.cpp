#include "powerups/ActivateMagnetCoinPowerUp.h"

#include "frame/PrefKeys.h"
#include "platform/scene/Entity.h"

namespace brasvel {

std::string_view ActivateMagnetCoinPowerUp::ShopName() const {
    return PrefKeys::MagnetTimer;
}

void ActivateMagnetCoinPowerUp::BeforeSetUp() {
    if (MagnetArea) MagnetArea->SetActive(false);
}

void ActivateMagnetCoinPowerUp::Announce() {
    if (!MagnetArea) return;
    MagnetArea->SetActive(true);
    TimedPowerUp::Announce();
}

void ActivateMagnetCoinPowerUp::Begin() {
    // The text is hidden with its panel at the end of a countdown; a later magnet shows it
    // again, so the panel never counts down without its numbers.
    if (UiText* text = MagnetTimeLeftText.Get()) text->GetEntity().SetActive(true);
}

void ActivateMagnetCoinPowerUp::Undo() {
    if (MagnetArea) MagnetArea->SetActive(false);
}

void ActivateMagnetCoinPowerUp::CountdownEnded() {
    if (UiText* text = MagnetTimeLeftText.Get()) text->GetEntity().SetActive(false);
}

}  // namespace brasvel
