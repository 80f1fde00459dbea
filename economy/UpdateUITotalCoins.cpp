#include "economy/UpdateUITotalCoins.h"

#include <string>

#include "economy/CoinBalance.h"
#include "platform/scene/World.h"

namespace brasvel {

void UpdateUITotalCoins::OnCreate() {
    // A scene loaded at the end of a frame is drawn once before its first-frame hooks run, so
    // the balance is shown from creation on: the counter never flashes its placeholder.
    Show();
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
