// Level buttons: opened or locked by "MaxLevelReached" on their first frame, whatever state the
// scene gave them.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/PrefKeys.h"
#include "frame/Toast.h"
#include "menus/LevelSelector.h"
#include "tests/menus/MenuTestSupport.h"

namespace brasvel::test {
namespace {

const AssetPath kLocked{"sprites/locked.png"};
const AssetPath kUnlocked{"sprites/unlocked.png"};

class LevelSelectorTest : public MenuFixture {
  protected:
    LevelSelectorTest() {
        assets.Write("sprites/locked.png", "placeholder");
        assets.Write("sprites/unlocked.png", "placeholder");
    }

    // Buttons 1..count, each with its button, image and selector, as the level panels have them.
    std::vector<Entity*> BuildButtons(int count) {
        std::vector<Entity*> out;
        for (int id = 1; id <= count; ++id) {
            Entity& e = NewEntity("Level" + std::to_string(id));
            e.Add<UiButton>().SetInteractable(id % 2 == 0);  // the scene's state must not matter
            e.Add<UiImage>();
            auto& s = e.Add<LevelSelector>();
            s.ButtonId = id;
            s.LockedNormalSprite = kLocked;
            s.UnlockedSprite = kUnlocked;
            out.push_back(&e);
        }
        return out;
    }
};

TEST_F(LevelSelectorTest, ButtonsOpenUpToMaxLevelReached) {
    struct Case {
        int stored;  // 0: key absent (fresh install)
        int lastOpen;
    };
    for (Case c : {Case{0, 1}, Case{8, 8}, Case{2, 2}, Case{46, 45}}) {
        SCOPED_TRACE(c.stored);
        MakeMenuWorld();
        if (c.stored) prefs.SetInt(PrefKeys::MaxLevelReached, c.stored);
        auto buttons = BuildButtons(45);
        Frames(1);
        for (int id = 1; id <= 45; ++id) {
            SCOPED_TRACE(id);
            Entity& e = *buttons[static_cast<size_t>(id - 1)];
            const bool open = id <= c.lastOpen;
            EXPECT_EQ(e.Get<UiButton>()->IsInteractable(), open);
            EXPECT_EQ(e.Get<UiImage>()->Sprite, open ? kUnlocked : kLocked);
        }
    }
}

TEST_F(LevelSelectorTest, ButtonWithoutImageFailsItsFirstFrameAfterSettingTheButton) {
    MakeMenuWorld();
    Entity& e = NewEntity("Broken");
    auto& button = e.Add<UiButton>();
    button.SetInteractable(true);
    e.Add<LevelSelector>().ButtonId = 5;
    Frames(2);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_THAT(log.Captured(),
                ::testing::Contains(::testing::HasSubstr("OnFirstFrame failed on 'Broken'")));
}

TEST_F(LevelSelectorTest, LockedOpenAndWonLevelsEachLookTheirOwn) {
    MakeMenuWorld();
    prefs.SetInt(PrefKeys::MaxLevelReached, 4);  // levels 1 to 3 won, 4 open, 5 on locked
    const Color played{0.6f, 1, 0.7f, 1};
    struct Looks {
        Entity* lock;
        Entity* number;
        Entity* badge;
    };
    std::vector<Looks> looks;
    auto buttons = BuildButtons(6);
    for (Entity* e : buttons) {
        auto& s = *e->Get<LevelSelector>();
        Looks l{&NewEntity("Lock"), &NewEntity("Number"), &NewEntity("Badge")};
        l.lock->SetActive(e->Get<LevelSelector>()->ButtonId % 2 == 0);  // scene state ignored
        l.badge->SetActive(s.ButtonId % 3 == 0);
        s.LockIcon = l.lock->Ref();
        s.OpenOnly = {l.number->Ref(), EntityRef{}};  // an unset entry is skipped
        s.PlayedBadge = l.badge->Ref();
        s.PlayedColor = played;
        looks.push_back(l);
    }
    Frames(1);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int id = static_cast<int>(i) + 1;
        SCOPED_TRACE(id);
        const bool open = id <= 4, won = id <= 3;
        EXPECT_EQ(looks[i].lock->ActiveSelf(), !open);
        EXPECT_EQ(looks[i].number->ActiveSelf(), open);
        EXPECT_EQ(looks[i].badge->ActiveSelf(), won);
        EXPECT_EQ(buttons[i]->Get<LevelSelector>()->IsWon(), won);
        const Color tint = buttons[i]->Get<UiImage>()->Tint;
        EXPECT_EQ(tint.g == played.g && tint.r == played.r, won);
    }
}

TEST_F(LevelSelectorTest, ATapOnALockedLevelNamesTheLevelThatOpensIt) {
    EXPECT_EQ(LevelSelector::LockedReason(9, 8), "Finish level 8 to open level 9");
    EXPECT_EQ(LevelSelector::LockedReason(13, 12), "Finish level 12 to open level 13");
    EXPECT_EQ(LevelSelector::LockedReason(6, 4), "Finish levels 4 to 5 to open level 6");
    EXPECT_EQ(LevelSelector::LockedReason(45, 1), "Finish levels 1 to 44 to open level 45");
    EXPECT_EQ(LevelSelector::LockedReason(3, 0), "Finish level 2 to open level 3");
    EXPECT_EQ(LevelSelector::LockedReason(1, 0), "Level 1 is always open");
    MakeMenuWorld();
    prefs.SetInt(PrefKeys::MaxLevelReached, 2);
    auto buttons = BuildButtons(3);
    Frames(1);
    buttons[2]->Get<LevelSelector>()->ShowLockedReason();
    EXPECT_THAT(Toast::Flags(*world).Waiting,
                ::testing::ElementsAre("Finish level 2 to open level 3"));
}

}  // namespace
}  // namespace brasvel::test
