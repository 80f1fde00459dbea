#include "menus/UpdateStarsNrOnEndPanel.h"

#include <algorithm>

#include "frame/GlobalRefs.h"
#include "frame/SoundManager.h"
#include "level/LightCollision.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

namespace {

EntityRef Container(const Entity& panel) {
    return panel.FindChild("StarsContainer");
}

}  // namespace

int UpdateStarsNrOnEndPanel::SlotCount() const {
    const EntityRef row = Container(GetEntity());
    if (!row) return 0;
    return std::clamp(static_cast<int>(row->ChildCount()), 0, _totalNrOfStars);
}

int UpdateStarsNrOnEndPanel::WonCount() const {
    return std::clamp(_starNumber, 0, SlotCount());
}

void UpdateStarsNrOnEndPanel::OnFirstFrame() {
    // The win sequence has run by now, so level 1 already counts three.
    _starNumber = LightCollision::Flags(GetWorld()).NrOfStarsCollected;
    UpdateStarsImage();
    StartTask(EnableStars());
}

void UpdateStarsNrOnEndPanel::UpdateStarsImage() {
    const EntityRef row = Container(GetEntity());
    if (!row) return;
    const int won = WonCount();
    for (int i = 0; i < won; ++i)
        if (EntityRef slot = row->Child(static_cast<size_t>(i)))
            if (auto* image = slot->Get<UiImage>()) image->SetSprite(FullStarImage);
}

Task UpdateStarsNrOnEndPanel::EnableStars() {
    const int slots = SlotCount();
    const int won = WonCount();
    for (int i = 0; i < slots; ++i) {
        co_await WaitForSeconds(kRevealInterval);
        const EntityRef row = Container(GetEntity());
        if (!row) co_return;
        EntityRef slot = row->Child(static_cast<size_t>(i));
        if (!slot) continue;
        slot->SetActive(true);
        if (i >= won) continue;
        if (EntityRef effect = slot->Child(0)) effect->SetActive(true);
        if (auto* sound = GlobalRefs::Of(GetWorld()).SoundManager.Get())
            sound->PlayOneShot("GainStar1");
    }
}

}  // namespace brasvel
