// Chapter buttons: star thresholds open Egypt, Japan and Industrial in a row; 3000 coins open
// Challenges once and for good. Every open chapter is reported and logged on every frame.
#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "frame/Toast.h"
#include "menus/ChaptersUnlockManager.h"
#include "tests/frame/FakeGameServices.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const char* const kChapters[] = {"Egypt", "Japan", "Industrial", "Challenges"};

class ChaptersUnlockManagerTest : public MenuFixture {
  protected:
    ChaptersUnlockManagerTest() { types.Register<ChaptersUnlockManager>(); }

    // A chapter panel as the scene has it: four locked buttons, each with a visible badge. The
    // manager starts (reads the store) in the next frame.
    void Build() {
        MakeMenuWorld();
        auto services = std::make_unique<FakeGameServices>();
        sdk = services.get();
        world->Context().Emplace<GameServices>(std::move(services));
        manager = &NewEntity("Chapters").Add<ChaptersUnlockManager>();
        Ref<UiButton>* buttons[] = {&manager->EgyptButton, &manager->JapanButton,
                                    &manager->IndustrialButton, &manager->ChallengesButton};
        EntityRef* badges[] = {&manager->EgyptRequiredContainer, &manager->JapanRequiredContainer,
                               &manager->IndustrialRequiredContainer,
                               &manager->ChallengesRequiredContainer};
        for (int i = 0; i < 4; ++i) {
            auto& button = NewEntity(std::string(kChapters[i]) + "Button").Add<UiButton>();
            button.SetInteractable(false);
            *buttons[i] = &button;
            *badges[i] = &NewEntity(std::string(kChapters[i]) + "Required");
        }
    }

    // Which chapters look open: interactable button and hidden badge (both or neither).
    std::vector<std::string> OpenChapters() {
        const Ref<UiButton> buttons[] = {manager->EgyptButton, manager->JapanButton,
                                         manager->IndustrialButton, manager->ChallengesButton};
        const EntityRef badges[] = {
            manager->EgyptRequiredContainer, manager->JapanRequiredContainer,
            manager->IndustrialRequiredContainer, manager->ChallengesRequiredContainer};
        std::vector<std::string> open;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(buttons[i]->IsInteractable(), !badges[i]->ActiveSelf()) << kChapters[i];
            if (buttons[i]->IsInteractable()) open.push_back(kChapters[i]);
        }
        return open;
    }

    std::vector<std::string> UnlockLines() const { return Lines("Unlocked "); }
    // The achievements reported as fully achieved, in order.
    std::vector<std::string> Completed() const {
        std::vector<std::string> ids;
        for (const auto& r : sdk->progressReports)
            if (r.progress == 100.0) ids.push_back(r.id);
        return ids;
    }

    FakeGameServices* sdk = nullptr;
    ChaptersUnlockManager* manager = nullptr;
};

TEST_F(ChaptersUnlockManagerTest, StarThresholdsOpenChaptersInARow) {
    struct Case {
        int stars;  // -1: key absent (fresh install); the cases only ever raise it
        std::vector<std::string> open;
    };
    const std::vector<Case> cases = {
        {-1, {}},
        {24, {}},
        {25, {"Egypt"}},
        {49, {"Egypt"}},
        {50, {"Egypt", "Japan"}},
        {74, {"Egypt", "Japan"}},
        {75, {"Egypt", "Japan", "Industrial"}},
        {135, {"Egypt", "Japan", "Industrial"}},
    };
    const std::map<std::string, std::string> ids = {
        {"Egypt", "achievement_achievement_fun_in_egypt"},
        {"Japan", "achievement_achievement_fun_in_japan"},
        {"Industrial", "achievement_achievement_fun_in_industrial"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        if (c.stars >= 0) prefs.SetInt(PrefKeys::TotalNumberOfStars, c.stars);
        Build();
        log.ClearCaptured();
        Frames(1);
        EXPECT_EQ(OpenChapters(), c.open);
        std::vector<std::string> lines, reported;
        for (const auto& name : c.open) {
            lines.push_back("Unlocked " + name + "!");
            reported.push_back(ids.at(name));
        }
        EXPECT_EQ(UnlockLines(), lines);
        EXPECT_EQ(Completed(), reported);
    }
}

TEST_F(ChaptersUnlockManagerTest, StarsAreReadAgainEveryFrameAndReportedEveryFrame) {
    Build();
    Frames(2);
    EXPECT_THAT(OpenChapters(), IsEmpty());
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 26);
    Frames(3);
    EXPECT_THAT(OpenChapters(), ElementsAre("Egypt"));
    EXPECT_EQ(log.Count("Unlocked Egypt!"), 3);
    EXPECT_EQ(Completed().size(), 3u);
    // Nothing locks a chapter again, even if the total were to drop.
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 0);
    Frames(1);
    EXPECT_THAT(OpenChapters(), ElementsAre("Egypt"));
}

TEST_F(ChaptersUnlockManagerTest, ChallengesOpenAtThreeThousandCoinsAndStayOpen) {
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, 2999);
    Build();
    Frames(3);
    EXPECT_THAT(OpenChapters(), IsEmpty());
    EXPECT_EQ(prefs.GetInt(PrefKeys::UnlockedChallenges, -1), -1);
    EXPECT_THAT(Completed(), IsEmpty());

    // The balance is read every frame, so reaching it during the visit opens the chapter.
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, 3000);
    Frames(2);
    EXPECT_THAT(OpenChapters(), ElementsAre("Challenges"));
    EXPECT_EQ(prefs.GetInt(PrefKeys::UnlockedChallenges, -1), 1);
    EXPECT_EQ(log.Count("Unlocked Challenges!"), 2);
    EXPECT_THAT(Completed(), ElementsAre("achievement_achievement_challenge_accepted",
                                         "achievement_achievement_challenge_accepted"));

    // A later visit after spending coins: open from the stored flag, no new report.
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, 40);
    Build();
    log.ClearCaptured();
    Frames(3);
    EXPECT_THAT(OpenChapters(), ElementsAre("Challenges"));
    EXPECT_THAT(UnlockLines(), IsEmpty());
    EXPECT_THAT(Completed(), IsEmpty());
}

TEST_F(ChaptersUnlockManagerTest, UnsetReferenceEndsTheFrameAtThatChapter) {
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 60);
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, 5000);
    Build();
    manager->JapanRequiredContainer = {};
    log.ClearCaptured();
    Frames(1);
    EXPECT_TRUE(manager->EgyptButton->IsInteractable());
    EXPECT_FALSE(manager->JapanButton->IsInteractable());
    EXPECT_FALSE(manager->ChallengesButton->IsInteractable());
    EXPECT_THAT(UnlockLines(), ElementsAre("Unlocked Egypt!"));
    EXPECT_EQ(Lines("ChaptersUnlockManager.OnFrame failed").size(), 1u);
}

TEST(ChaptersUnlockManagerRequirement, SaysWhatOpensEachChapterAndHowFarThePlayerIs) {
    using C = ChaptersUnlockManager;
    EXPECT_EQ(C::Requirement("Egypt", 12, 40), "Collect 25 stars to open Egypt (you have 12)");
    EXPECT_EQ(C::Requirement("Japan", 30, 0), "Collect 50 stars to open Japan (you have 30)");
    EXPECT_EQ(C::Requirement("Industrial", 0, 0),
              "Collect 75 stars to open Industrial (you have 0)");
    EXPECT_EQ(C::Requirement("Challenges", 99, 150),
              "Hold 3000 coins to open Challenges (you have 150)");
    EXPECT_EQ(C::Requirement("egypt", 0, 0), "") << "names are exact";
    EXPECT_EQ(C::Requirement("Chapter1", 0, 0), "");
}

TEST_F(ChaptersUnlockManagerTest, ATapOnAClosedChapterPostsItsRequirementFromTheStore) {
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 7);
    Build();
    Frames(1);
    manager->ShowRequirement("Egypt");
    manager->ShowRequirement("Nowhere");
    EXPECT_THAT(Toast::Flags(*world).Waiting,
                ElementsAre("Collect 25 stars to open Egypt (you have 7)"));
    EXPECT_TRUE(log.Contains("No requirement known for chapter Nowhere"));
}

}  // namespace
}  // namespace brasvel::test
