// Menu navigation: one panel shown at a time, by name from a button binding; the back key goes
// up one level and does nothing at the top or while an overlay is shown.
#include <string>

#include "menus/PanelSwitcher.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

class PanelSwitcherTest : public MenuFixture {
  protected:
    PanelSwitcherTest() {
        types.Register<PanelSwitcher>();
        MakeMenuWorld();
        main = &NewEntity("MainMenuPanel");
        chapters = &NewEntity("ChaptersPanel", false);
        levels = &NewEntity("Chapter1Levels", false);
        overlay = &NewEntity("LoadingPanel", false);
        switcher = &NewEntity("Menu").Add<PanelSwitcher>();
        switcher->Panels = {main->Ref(), chapters->Ref(), levels->Ref()};
        switcher->BackTo = {"", "MainMenuPanel", "ChaptersPanel"};
        switcher->BackBlockers = {overlay->Ref()};
        Frames(1);
    }
    void PressBack() {
        world->Host().SetBackPressed(true);
        Frames(1);
        world->Host().SetBackPressed(false);
    }
    // Which panels are shown, as "main chapters levels" flags.
    std::string State() const {
        return std::string(main->ActiveSelf() ? "M" : "-") + (chapters->ActiveSelf() ? "C" : "-") +
               (levels->ActiveSelf() ? "L" : "-");
    }

    Entity* main = nullptr;
    Entity* chapters = nullptr;
    Entity* levels = nullptr;
    Entity* overlay = nullptr;
    PanelSwitcher* switcher = nullptr;
};

TEST_F(PanelSwitcherTest, ShowByNameFromABindingHidesTheOthersAndUnknownNamesChangeNothing) {
    ASSERT_TRUE(
        world->Scheduling().CallOperation(*switcher, "Show", std::string("Chapter1Levels")));
    EXPECT_EQ(State(), "--L");
    EXPECT_EQ(switcher->Shown(), levels->Ref());
    switcher->Show("NoSuchPanel");
    EXPECT_EQ(State(), "--L");
    EXPECT_EQ(log.Count("PanelSwitcher: no panel named NoSuchPanel"), 1);
    // The scene opened on two panels at once (the helper that picks them is not this one).
    main->SetActive(true);
    switcher->Show("ChaptersPanel");
    EXPECT_EQ(State(), "-C-");
}

TEST_F(PanelSwitcherTest, BackKeyGoesUpOneLevelAndStopsAtTheTop) {
    switcher->Show("Chapter1Levels");
    PressBack();
    EXPECT_EQ(State(), "-C-");
    PressBack();
    EXPECT_EQ(State(), "M--");
    PressBack();
    EXPECT_EQ(State(), "M--");
    // A frame without the key changes nothing.
    switcher->Show("ChaptersPanel");
    Frames(1);
    EXPECT_EQ(State(), "-C-");
}

TEST_F(PanelSwitcherTest, BackKeyIsLeftToAShownOverlayButABackButtonStillWorks) {
    switcher->Show("Chapter1Levels");
    overlay->SetActive(true);
    PressBack();
    EXPECT_EQ(State(), "--L");
    ASSERT_TRUE(world->Scheduling().CallOperation(*switcher, "Back", std::monostate{}));
    EXPECT_EQ(State(), "-C-");
    overlay->SetActive(false);
    PressBack();
    EXPECT_EQ(State(), "M--");
}

TEST_F(PanelSwitcherTest, MissingParentsAndDestroyedPanelsAreSkipped) {
    switcher->BackTo = {"", "MainMenuPanel"};  // shorter than the panel list
    switcher->Show("Chapter1Levels");
    PressBack();
    EXPECT_EQ(State(), "--L");
    world->Destroy(main->Ref());
    Frames(1);
    switcher->Show("ChaptersPanel");
    PressBack();  // its parent is gone, so the name is unknown and nothing changes
    EXPECT_TRUE(chapters->ActiveSelf());
    EXPECT_FALSE(levels->ActiveSelf());
    EXPECT_EQ(log.Count("PanelSwitcher: no panel named MainMenuPanel"), 1);
}

}  // namespace
}  // namespace brasvel::test
