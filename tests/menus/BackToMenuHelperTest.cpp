// Which panels the menu scene opens on: loading bar and main menu on the first visit of a run,
// the chapter selection once a level has been played.
#include "menus/BackToMenuHelper.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

class BackToMenuHelperTest : public MenuFixture {
  protected:
    BackToMenuHelperTest() { types.Register<BackToMenuHelper>(); }
    // Panels start in the given states; the helper runs its first frame in a World where a
    // level has (`started`) or has not been played yet.
    void Run(bool loading, bool mainMenu, bool chapters, bool started = false) {
        MakeMenuWorld();
        BackToMenuHelper::Flags(*world).StartedPlaying = started;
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
    Run(true, true, false, true);
    EXPECT_FALSE(loadingPanel->ActiveSelf());
    EXPECT_FALSE(mainMenuPanel->ActiveSelf());
    EXPECT_TRUE(chaptersPanel->ActiveSelf());
}

TEST_F(BackToMenuHelperTest, UnsetPanelsAreSkippedInBothBranches) {
    for (bool started : {false, true}) {
        SCOPED_TRACE(started);
        MakeMenuWorld();
        BackToMenuHelper::Flags(*world).StartedPlaying = started;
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
