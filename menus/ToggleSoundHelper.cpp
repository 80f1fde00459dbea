#include "menus/ToggleSoundHelper.h"

#include "frame/PrefKeys.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

namespace {

constexpr Color kChosen = colors::White;
constexpr Color kOther{0.5f, 0.5f, 0.5f, 1};

void Tint(const Ref<UiButton>& button, Color c) {
    if (UiButton* b = button.Get())
        if (auto* image = b->GetEntity().Get<UiImage>()) image->Tint = c;
}

}  // namespace

void ToggleSoundHelper::OnFirstFrame() {
    ShowChoice(Prefs().GetInt(PrefKeys::UseSoundHelper, 1) != 0);
}

void ToggleSoundHelper::UseSound() {
    Prefs().SetInt(PrefKeys::UseSoundHelper, 1);
    ShowChoice(true);
}

void ToggleSoundHelper::DontUseSound() {
    Prefs().SetInt(PrefKeys::UseSoundHelper, 0);
    ShowChoice(false);
}

void ToggleSoundHelper::ShowChoice(bool soundOn) {
    Tint(YesButton, soundOn ? kChosen : kOther);
    Tint(NoButton, soundOn ? kOther : kChosen);
}

}  // namespace brasvel
