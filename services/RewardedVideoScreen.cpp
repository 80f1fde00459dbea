#include "services/RewardedVideoScreen.h"

#include <cmath>

#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/services/RewardedAds.h"

namespace brasvel {

std::string RewardedVideoScreen::CountdownLine(float elapsed, float length, bool earned) {
    if (earned) return "Reward earned!";
    const int left = static_cast<int>(std::ceil(std::max(0.0f, length - elapsed)));
    return "Reward in " + std::to_string(left) + " s";
}

void RewardedVideoScreen::OnFrame() {
    World& world = GetWorld();
    const RewardedAds* ads = world.Context().Find<RewardedAds>();
    const auto video = ads ? ads->ShownVideo() : std::nullopt;
    if (video.has_value() != _shown) {
        _shown = video.has_value();
        if (Panel) Panel->SetActive(_shown);
    }
    if (!video) return;
    if (UiText* t = CountdownText.Get())
        t->Text = CountdownLine(video->elapsed, video->length, video->rewardEarned);
    const float done = video->length > 0 ? video->elapsed / video->length : 1.0f;
    if (UiImage* bar = ProgressBar.Get()) bar->SetFillAmount(done);
    if (UiImage* picture = Picture.Get()) {
        // A slow colour wash stands in for the advertiser's film.
        const float a = video->elapsed * 1.3f;
        picture->Tint = Color{0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::sin(a + 2.1f),
                              0.5f + 0.5f * std::sin(a + 4.2f), 1};
    }
    if (UiText* label = CloseLabel.Get())
        label->Text = video->rewardEarned ? FinishedCloseLabel : EarlyCloseLabel;
    if (world.BackPressed()) Close();
}

void RewardedVideoScreen::Close() {
    if (RewardedAds* ads = GetWorld().Context().Find<RewardedAds>()) ads->CloseVideo();
}

}  // namespace brasvel
