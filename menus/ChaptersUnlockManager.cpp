#include "menus/ChaptersUnlockManager.h"

#include <stdexcept>

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/PrefKeys.h"
#include "frame/Toast.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"

namespace brasvel {

void ChaptersUnlockManager::OnFirstFrame() {
    _unlockedChallenges = Prefs().GetInt(PrefKeys::UnlockedChallenges, 0);
    _totalNrOfStars = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    _totalNrOfCoins = Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0);
}

void ChaptersUnlockManager::Open(const Ref<UiButton>& button, const EntityRef& container) {
    if (!button || !container)
        throw std::runtime_error("a chapter button or its requirement badge is not set");
    button->SetInteractable(true);
    container->SetActive(false);
}

std::string ChaptersUnlockManager::Requirement(std::string_view chapter, int stars, int coins) {
    struct Need {
        std::string_view chapter;
        int amount;
        bool coins;
    };
    static constexpr Need kNeeds[] = {{"Egypt", kEgyptStars, false},
                                      {"Japan", kJapanStars, false},
                                      {"Industrial", kIndustrialStars, false},
                                      {"Challenges", kChallengesCoins, true}};
    for (const Need& n : kNeeds) {
        if (n.chapter != chapter) continue;
        return (n.coins ? "Hold " : "Collect ") + std::to_string(n.amount) +
               (n.coins ? " coins" : " stars") + " to open " + std::string(chapter) +
               " (you have " + std::to_string(n.coins ? coins : stars) + ")";
    }
    return {};
}

void ChaptersUnlockManager::ShowRequirement(const std::string& chapter) {
    const std::string words = Requirement(chapter, Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0),
                                          Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0));
    if (words.empty()) {
        Log().Warn("No requirement known for chapter " + chapter);
        return;
    }
    Toast::Show(GetWorld(), words);
}

void ChaptersUnlockManager::OnFrame() {
    _totalNrOfStars = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    _totalNrOfCoins = Prefs().GetInt(PrefKeys::TotalNumberOfCoins, 0);

    // The chapters open in a row: a later one is only looked at once the earlier one is open.
    // Reported again every frame: reports are fire-and-forget and nothing keeps a record.
    if (_totalNrOfStars >= kEgyptStars) {
        Open(EgyptButton, EgyptRequiredContainer);
        GameServicesManager::UnlockAchievement(
            GetWorld(), AchievementIds::achievement_achievement_fun_in_egypt);
        Log().Write("Unlocked Egypt!");
        if (_totalNrOfStars >= kJapanStars) {
            Open(JapanButton, JapanRequiredContainer);
            GameServicesManager::UnlockAchievement(
                GetWorld(), AchievementIds::achievement_achievement_fun_in_japan);
            Log().Write("Unlocked Japan!");
            if (_totalNrOfStars >= kIndustrialStars) {
                Open(IndustrialButton, IndustrialRequiredContainer);
                GameServicesManager::UnlockAchievement(
                    GetWorld(), AchievementIds::achievement_achievement_fun_in_industrial);
                Log().Write("Unlocked Industrial!");
            }
        }
    }

    if (_unlockedChallenges == 1) {
        Open(ChallengesButton, ChallengesRequiredContainer);
        return;
    }
    // Coins get spent, so reaching the amount once is stored; the stored flag is only read on
    // the first frame, so this repeats (rewriting the key) until the scene is loaded again.
    if (_totalNrOfCoins >= kChallengesCoins) {
        Prefs().SetInt(PrefKeys::UnlockedChallenges, 1);
        Open(ChallengesButton, ChallengesRequiredContainer);
        GameServicesManager::UnlockAchievement(
            GetWorld(), AchievementIds::achievement_achievement_challenge_accepted);
        Log().Write("Unlocked Challenges!");
    }
}

}  // namespace brasvel
