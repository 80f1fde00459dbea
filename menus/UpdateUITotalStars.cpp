#include "menus/UpdateUITotalStars.h"

#include <string>

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {

void UpdateUITotalStars::OnCreate() {
    _totalNrOfStars = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
}

void UpdateUITotalStars::OnFirstFrame() {
    _totalNrOfStars = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
}

void UpdateUITotalStars::OnFrame() {
    _totalNrOfStars = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    if (UiText* label = TextNrStars.Get()) label->Text = std::to_string(_totalNrOfStars) + "/135";
}

}  // namespace brasvel
