// Runs the outcome of a level. Each frame it polls the character's contact flags: a death plays
// the ghost, shakes the camera and reloads the level a second later; a win (once per scene)
// raises the progress keys, reports the level's achievements, shows the win panel and records
// the stars. It also serves the next-level, restart and menu buttons. Each attempt is recorded
// from the level's first frame, and a win is offered to the kept best replays (BestReplays);
// a watched replay (WatchSession) records nothing and writes no stars, achievements or replay.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Camera.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"

namespace brasvel {

class LevelManager : public Behaviour {
  public:
    Ref<ParticleEmitter> GhostParticle;  // under the character; detached when it dies
    EntityRef WinPanel;
    EntityRef WatchButton;  // on the win panel: shown where a kept replay of the level exists
    std::vector<EntityRef> ObjectsToDisable;  // the character first

    static void Describe(ClassTable<LevelManager>& t) {
        t.Field<&LevelManager::GhostParticle>()
            .Field<&LevelManager::WinPanel>()
            .Field<&LevelManager::WatchButton>()
            .Field<&LevelManager::ObjectsToDisable>()
            .Field<&LevelManager::shakeDuration>()
            .Field<&LevelManager::shakeAmount>()
            .Field<&LevelManager::decreaseFactor>()
            .Method<&LevelManager::GoToNextLevel>()
            .Method<&LevelManager::ResetCurrentLevel>()
            .Method<&LevelManager::RestartLevel>()
            .Method<&LevelManager::GoToMainMenu>()
            .Method<&LevelManager::SaveNrOfStarsToXML>()
            .Routine<&LevelManager::ProcGhost>();
    }

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // Raises "MaxLevelReached" if needed and loads the next level.
    void GoToNextLevel();
    // Ghost effect, then a reload of this level one second (scaled) later.
    void ResetCurrentLevel();
    // The restart buttons: this level again at once, without the ghost and its second.
    void RestartLevel();
    void GoToMainMenu();
    // Won, lost or on its way to another scene: nothing more is played here (no pause).
    bool IsOver() const { return _onlyOnce != 1 || _leaving; }
    // This attempt ended in a death (the level reloads) or a win.
    bool HasLost() const { return _lost; }
    bool HasWon() const { return _onlyOnce != 1; }
    // Raises this level's entry in the star file to the stars of the won attempt.
    void SaveNrOfStarsToXML();
    static constexpr int kDeathBuzzMilliseconds = 120;  // felt as a knock, longer than a star's

  private:
    void WinLevel();
    void LoseLevel();
    // One line a play ends with, what it came to and where: a replay played on another build
    // (the browser's) must end on the same line, to the last bit of the position.
    void LogEnd(const char* outcome, int stars);
    Task ProcGhost();
    void ResetShakeValues();
    void CheckLevelWonAchievements();
    // The won attempt's recording to the kept best replays, with the ink it drew.
    void OfferReplay(float ink);
    // Reference pixels of ink drawn in this attempt (the drawing still switched on).
    float InkUsed() const;
    void PlaySound(const char* clip);
    Ref<Camera> MainCamera();

    bool _playerDied = false;
    bool _levelWon = false;
    bool _canShake = false;
    int _maxLevelReached = 0;
    int _currentLevelNumber = 0;
    int _nextLevelNumber = 0;
    std::string _mainMenuSceneName = "MainMenu";
    int _nrOfstarsWon = 0;
    int _onlyOnce = 1;
    bool _leaving = false;  // a loss, a restart or a navigation button has begun
    bool _lost = false;

  public:
    float shakeDuration = 0.5f;  // seconds of shake left, counted down at decreaseFactor
    float shakeAmount = 0.1f;    // radius of each frame's random camera offset
    float decreaseFactor = 0.8f;

  private:
    Ref<Camera> _camera;  // the main camera, looked up again every frame
};

}  // namespace brasvel
