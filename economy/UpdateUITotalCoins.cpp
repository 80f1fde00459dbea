#include "economy/UpdateUITotalCoins.h"

#include <string>

#include "economy/CoinBalance.h"
#include "platform/scene/World.h"

namespace brasvel {

void UpdateUITotalCoins::OnCreate() {
    _totalNrOfCoins = CoinBalance::Read(Prefs());
}

void UpdateUITotalCoins::OnFirstFrame() {
    Show();
}

void UpdateUITotalCoins::OnFrame() {
    Show();
}

void UpdateUITotalCoins::Show() {
    _totalNrOfCoins = CoinBalance::Read(Prefs());
    if (UiText* text = TextNrCoins.Get()) text->Text = std::to_string(_totalNrOfCoins);
}

}  // namespace brasvel
