// One level button of the level-select panels: opens or locks itself from the saved progress
// on its first frame, and starts the fade-then-load transition into a level. Its handlers also
// serve the other navigation buttons (restart a level, back to the menu).
// Sits on the button's entity, which carries the UiButton and the UiImage it changes. A level
// shows one of three looks: locked (a lock, and a tap says what opens it), open and not yet
// won, or won (a badge and a tint, also when it was won without a star).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/ui/Animator.h"

namespace brasvel {

class LevelSelector : public Behaviour {
  public:
    // The level number of this button (1..45); the star record reader matches entries by it.
    int ButtonId = 0;
    Ref<Animator> TransitionAnimator;  // optional screen fade, fired before a level loads
    AssetPath LockedNormalSprite;
    AssetPath UnlockedSprite;
    // Optional looks: shown only while locked; shown only while open (the number, the stars);
    // shown once the level has been won; the image's tint once won.
    EntityRef LockIcon;
    std::vector<EntityRef> OpenOnly;
    EntityRef PlayedBadge;
    Color PlayedColor = colors::White;
    EntityRef WatchBadge;  // shown while watching, on a level with a kept replay

    static void Describe(ClassTable<LevelSelector>& t) {
        t.Field<&LevelSelector::ButtonId>()
            .Field<&LevelSelector::TransitionAnimator>()
            .Field<&LevelSelector::LockedNormalSprite>()
            .Field<&LevelSelector::UnlockedSprite>()
            .Field<&LevelSelector::LockIcon>()
            .Field<&LevelSelector::OpenOnly>()
            .Field<&LevelSelector::PlayedBadge>()
            .Field<&LevelSelector::PlayedColor>()
            .Field<&LevelSelector::WatchBadge>()
            .Method<&LevelSelector::ShowLockedReason>()
            .Method<&LevelSelector::GoToLevel>()
            .Method<&LevelSelector::ResetCurrentLevel>()
            .Method<&LevelSelector::GoToMainMenu>()
            .Routine<&LevelSelector::LoadLevel>();
    }

    void OnFirstFrame() override;
    void OnFrame() override;

    // Plays the fade, then loads the named scene half a second (scaled) later. A transition
    // cut short (the button's panel closed by the back key meanwhile) or refused puts the fade
    // back, so the screen never stays dark over a menu that still works.
    void GoToLevel(const std::string& levelName);
    // Loads the named scene at once.
    void ResetCurrentLevel(const std::string& levelToResetName);
    // Loads the menu scene at once.
    void GoToMainMenu();
    // A tap on the locked button: a toast names the levels whose wins open it.
    void ShowLockedReason();
    // `nextToPlay` is the highest level open now ("MaxLevelReached").
    static std::string LockedReason(int buttonId, int nextToPlay);

    bool IsWon() const { return _maxLevelReached > ButtonId; }

    Task LoadLevel();

  protected:
    void OnDisable() override;

  private:
    std::string _loadingSceneName = "MainMenu";
    std::string _sceneToLoadName;
    int _maxLevelReached = 0;
    bool _fading = false;      // the fade has begun and its level is not loading yet
    bool _replayKept = false;  // a replay of the player's best win of this level is kept
};

}  // namespace brasvel
