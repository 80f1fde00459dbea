// Level buttons: opened or locked by "MaxLevelReached" on their first frame, whatever state the
// scene gave them.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "frame/PrefKeys.h"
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

}  // namespace
}  // namespace brasvel::test
