#include "menus/StarsXML.h"

#include <string>
#include <string_view>
#include <vector>

#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/PrefKeys.h"
#include "level/StarsFile.h"
#include "level/StarsTotal.h"
#include "menus/LevelSelector.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"
#include "platform/ui/UiImage.h"

namespace brasvel {

void StarsXML::OnFirstFrame() {
    _totalExistentStars = 0;
    _totalNumberOfStarsGained = 0;
    _fileStarsCreated = Prefs().GetInt(PrefKeys::StarsXmlCreated, 0);
    // Before the file exists the buttons keep their scene images.
    if (_fileStarsCreated == 1) ReadXMLFile();
}

void StarsXML::ReadXMLFile() {
    World& world = GetWorld();
    StarsFile file;
    std::string error;
    std::vector<std::string> notes;
    const bool opened =
        file.Open(StarsFile::PathIn(world.DataDir()), world.ClaimDataFolder(), notes);
    for (const std::string& note : notes) Log().Warn(note);
    if (!opened) {
        Log().Warn("Stars not read: no data folder");
        return;
    }
    if (!notes.empty()) StarsTotal::KeepOverRepair(Prefs());
    const size_t entries = file.EntryCount();
    _totalExistentStars = 3 * static_cast<int>(entries);
    for (size_t i = 0; i < entries; ++i) {
        int number = 0, count = 0;
        if (!file.ReadNumber(i, number, error) || !file.ReadStars(i, count, error)) {
            Log().Warn("Stars not read: " + error);
            return;
        }
        _totalNumberOfStarsGained += count;
        Log().Write("Total number of stars gained: ", _totalNumberOfStarsGained);
        // Every entry needs a button position; the total is not written without one.
        if (i >= LevelButtons.size()) {
            Log().Warn("Stars not read: no level button for entry " + std::to_string(i + 1));
            return;
        }
        UiButton* button = LevelButtons[i].Get();
        if (!button) continue;
        const Entity& buttonEntity = button->GetEntity();
        const LevelSelector* selector = buttonEntity.Get<LevelSelector>();
        if (!selector || selector->ButtonId != number) continue;
        const EntityRef container = buttonEntity.FindChild("StarsContainer");
        if (!container || container->ChildCount() < static_cast<size_t>(count)) {
            Log().Warn("Stars not read: level button " + std::to_string(number) +
                       " has no StarsContainer with " + std::to_string(count) + " stars");
            return;
        }
        for (size_t s = 0; s < static_cast<size_t>(count); ++s)
            if (EntityRef star = container->Child(s))
                if (UiImage* image = star->Get<UiImage>()) image->SetSprite(FullStarImage);
    }
    Prefs().SetInt(PrefKeys::TotalNumberOfStars,
                   StarsTotal::Settle(Prefs(), _totalNumberOfStarsGained));
    CheckStarsAchievements();
}

void StarsXML::CheckStarsAchievements() {
    _totalNumberOfStarsGained = Prefs().GetInt(PrefKeys::TotalNumberOfStars, 0);
    struct Threshold {
        int stars;
        std::string_view id;
        const char* line;
    };
    const Threshold cascade[] = {
        {9, AchievementIds::achievement_achievement_junior_collector, "Stars Achievement: 9 "},
        {15, AchievementIds::achievement_achievement_medior_collector, "Stars Achievement: 15 "},
        {30, AchievementIds::achievement_achievement_senior_collector, "Stars Achievement: 30 "},
        {50, AchievementIds::achievement_achievement_silver_collector, "Stars Achievement: 50 "},
        {120, AchievementIds::achievement_achievement_gold_collector, "Stars Achievement: 120 "},
    };
    for (const Threshold& t : cascade) {
        if (_totalNumberOfStarsGained < t.stars) return;
        GameServicesManager::UnlockAchievement(GetWorld(), t.id);
        Log().Write(t.line);
    }
}

}  // namespace brasvel
