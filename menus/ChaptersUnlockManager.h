// Opens the chapter buttons of the chapter-select panel by progress: Egypt, Japan and Industrial
// at 25, 50 and 75 total stars, Challenges at 3000 coins (remembered once reached, since coins
// get spent). Recomputed every frame from the store; nothing here ever locks a button again.
#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/UiButton.h"

namespace brasvel {

class ChaptersUnlockManager : public Behaviour {
  private:
    int _totalNrOfStars = 0;
    int _totalNrOfCoins = 0;
    int _unlockedChallenges = 0;  // as read on the first frame

  public:
    // Locked (not interactable) in the scene until opened; all eight must be set.
    Ref<UiButton> EgyptButton;
    Ref<UiButton> JapanButton;
    Ref<UiButton> IndustrialButton;
    Ref<UiButton> ChallengesButton;
    // The requirement badges on a closed chapter button.
    EntityRef EgyptRequiredContainer;
    EntityRef JapanRequiredContainer;
    EntityRef IndustrialRequiredContainer;
    EntityRef ChallengesRequiredContainer;

    static void Describe(ClassTable<ChaptersUnlockManager>& t) {
        using C = ChaptersUnlockManager;
        t.Field<&C::EgyptButton>()
            .Field<&C::JapanButton>()
            .Field<&C::IndustrialButton>()
            .Field<&C::ChallengesButton>()
            .Field<&C::EgyptRequiredContainer>()
            .Field<&C::JapanRequiredContainer>()
            .Field<&C::IndustrialRequiredContainer>()
            .Field<&C::ChallengesRequiredContainer>()
            .Method<&C::ShowRequirement>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    // A tap on a closed chapter button ("Egypt", "Japan", "Industrial" or "Challenges"): a
    // toast says what opens it and how far the player is.
    void ShowRequirement(const std::string& chapter);
    // The words of that toast for the player's current totals; empty for an unknown chapter.
    static std::string Requirement(std::string_view chapter, int stars, int coins);

    static constexpr int kEgyptStars = 25;
    static constexpr int kJapanStars = 50;
    static constexpr int kIndustrialStars = 75;
    static constexpr int kChallengesCoins = 3000;

  private:
    // Makes the button interactable and hides its badge; throws when either is
    // unset.
    static void Open(const Ref<UiButton>& button, const EntityRef& container);
};

}  // namespace brasvel
