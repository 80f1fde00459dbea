// The loading bar of the menu scene's first visit: fills the bar over about 1.5 seconds of
// scaled time, one frame at a time, then hides the loading panel. It stands still while the
// time scale is 0, like every other scaled countdown.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

class LoadingScreen : public Behaviour {
  public:
    Ref<UiImage> ProgressImage;  // optional; drawn by its fill amount
    EntityRef LoadingPanel;      // required: hidden when the bar is full

    static void Describe(ClassTable<LoadingScreen>& t) {
        t.Field<&LoadingScreen::ProgressImage>()
            .Field<&LoadingScreen::LoadingPanel>()
            .Routine<&LoadingScreen::WaitForLoadingBar>();
    }

    void OnFirstFrame() override;
    Task WaitForLoadingBar();

    static constexpr float kLoadingSeconds = 1.5f;
};

}  // namespace brasvel
