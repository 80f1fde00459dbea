// The video of our local ad service, drawn by the game over everything: while the SDK reports
// a video as shown, the panel is shown with a moving picture, a countdown to the reward and a
// progress bar. The close button is there from the start; before the end it says that closing
// gives nothing, at the end that the reward is earned. The back key closes it as well.
// It sits on an entity that stays active, since the panel it shows and hides is not its own.
#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace brasvel {

class RewardedVideoScreen : public Behaviour {
  public:
    EntityRef Panel;
    Ref<UiText> CountdownText;
    Ref<UiImage> ProgressBar;
    Ref<UiImage> Picture;  // its tint moves with the video
    Ref<UiText> CloseLabel;
    std::string EarlyCloseLabel = "Close (no reward)";
    std::string FinishedCloseLabel = "Close";

    static void Describe(ClassTable<RewardedVideoScreen>& t) {
        t.Field<&RewardedVideoScreen::Panel>()
            .Field<&RewardedVideoScreen::CountdownText>()
            .Field<&RewardedVideoScreen::ProgressBar>()
            .Field<&RewardedVideoScreen::Picture>()
            .Field<&RewardedVideoScreen::CloseLabel>()
            .Field<&RewardedVideoScreen::EarlyCloseLabel>()
            .Field<&RewardedVideoScreen::FinishedCloseLabel>()
            .Method<&RewardedVideoScreen::Close>();
    }

    void OnFrame() override;
    // The player's close control: ends the video, with the reward only if it was earned.
    void Close();

    // "Reward in 3 s" while it plays, "Reward earned!" once it has.
    static std::string CountdownLine(float elapsed, float length, bool earned);

  private:
    bool _shown = false;
};

}  // namespace brasvel
