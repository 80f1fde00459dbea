// Which panels the menu scene opens on: loading bar and main menu on the first visit of a run,
// the chapter selection once a level has been played.
#include "menus/BackToMenuHelper.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

class BackToMenuHelperTest : public MenuFixture {
  protected:
    BackToMenuHelperTest() { types.Register<BackToMenuHelper>("BackToMenuHelper"); }
    // The flag is class-wide and lives for the whole test program.
    void SetUp() override { BackToMenuHelper::StartedPlaying = false; }
    void TearDown() override { BackToMenuHelper::StartedPlaying = false; }

    // Panels start in the given states; the helper runs its first frame.
    void Run(bool loading, bool mainMenu, bool chapters) {
        MakeMenuWorld();
        loadingPanel = &NewEntity("LoadingPanel", loading);
        mainMenuPanel = &NewEntity("MainMenuPanel", mainMenu);
        chaptersPanel = &NewEntity("ChaptersPanel", chapters);
        auto& helper = NewEntity("Menu").Add<BackToMenuHelper>();
        helper.LoadingScreenPanel = loadingPanel;
        helper.MainMenuPanel = mainMenuPanel;
        helper.ChaptersSelectPanel = chaptersPanel;
        Frames(1);
    }

    Entity* loadingPanel = nullptr;
    Entity* mainMenuPanel = nullptr;
    Entity* chaptersPanel = nullptr;
};

TEST_F(BackToMenuHelperTest, FirstVisitShowsLoadingAndMainMenuAndLeavesChaptersAsTheSceneHasThem) {
    for (bool chaptersAtStart : {false, true}) {
        SCOPED_TRACE(chaptersAtStart);
        Run(false, false, chaptersAtStart);
        EXPECT_TRUE(loadingPanel->ActiveSelf());
        EXPECT_TRUE(mainMenuPanel->ActiveSelf());
        EXPECT_EQ(chaptersPanel->ActiveSelf(), chaptersAtStart);
    }
}

TEST_F(BackToMenuHelperTest, AfterPlayingOpensOnChaptersWithoutLoadingPanel) {
    BackToMenuHelper::StartedPlaying = true;
    Run(true, true, false);
    EXPECT_FALSE(loadingPanel->ActiveSelf());
    EXPECT_FALSE(mainMenuPanel->ActiveSelf());
    EXPECT_TRUE(chaptersPanel->ActiveSelf());
}

TEST_F(BackToMenuHelperTest, UnsetPanelsAreSkippedInBothBranches) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        BackToMenuHelper::StartedPlaying = started;
        MakeMenuWorld();
        Entity& chapters = NewEntity("ChaptersPanel", false);
        auto& helper = NewEntity("Menu").Add<BackToMenuHelper>();
        helper.ChaptersSelectPanel = &chapters;
        log.ClearCaptured();
        Frames(1);
        EXPECT_EQ(chapters.ActiveSelf(), started);
        EXPECT_TRUE(log.Captured().empty()) << log.Captured().front();
    }
}

}  // namespace
}  // namespace brasvel::test
