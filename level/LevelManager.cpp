#include "level/LevelManager.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/DrawLine.h"
#include "drawing/DrawStraightLine.h"
#include "frame/AchievementIds.h"
#include "frame/GameServicesManager.h"
#include "frame/GlobalRefs.h"
#include "frame/MenuReturnFlags.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "frame/Toast.h"
#include "level/BestReplays.h"
#include "level/LightCollision.h"
#include "level/StarsFile.h"
#include "level/StarsTotal.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

Ref<Camera> LevelManager::MainCamera() {
    return Ref<Camera>(Camera::Main(GetWorld()));
}

void LevelManager::PlaySound(const char* clip) {
    if (auto* s = GlobalRefs::Of(GetWorld()).SoundManager.Get()) s->PlayOneShot(clip);
}

void LevelManager::OnCreate() {
    _camera = MainCamera();
}

void LevelManager::OnFirstFrame() {
    MenuReturnFlags::Of(GetWorld()).StartedPlaying = true;
    _playerDied = false;
    _levelWon = false;
    _currentLevelNumber = GetWorld().ActiveSceneIndex();
    // From the first frame, so that a win plays back from the same start.
    if (!GetWorld().WatchingTape()) GetWorld().StartRecordingInput();
}

void LevelManager::OnFrame() {
    _camera = MainCamera();

    const LightCollision::SharedFlags& contacts = LightCollision::Flags(GetWorld());
    _playerDied = contacts.PlayerDied;
    _levelWon = contacts.WinLevel;
    if (_playerDied) LoseLevel();
    if (_levelWon) WinLevel();

    if (!_canShake) return;
    if (shakeDuration > 0) {
        // An offset of the view around wherever the camera entity is this frame: a follower
        // may go on moving the entity, and each frame's offset replaces the last instead of
        // adding to it, so the camera never wanders off and ends where it belongs.
        if (_camera)
            _camera->ViewOffset = (GetWorld().Rand().InsideUnitSphere() * shakeAmount).XY();
        shakeDuration -= Time().deltaTime * decreaseFactor;
    } else {
        _canShake = false;
        ResetShakeValues();
        if (_camera) _camera->ViewOffset = {};
    }
}

void LevelManager::LogEnd(const char* outcome, int stars) {
    const EntityRef character = ObjectsToDisable.empty() ? EntityRef{} : ObjectsToDisable.front();
    const Vec3 at = character ? character->Position() : Vec3{};
    // %a writes the floats exactly, so two builds' lines match only if their physics does.
    char line[160];
    std::snprintf(line, sizeof line, "Level %d ended at frame %llu: %s, %d stars, at %a %a",
                  GetWorld().ActiveSceneIndex(), static_cast<unsigned long long>(Time().sceneFrame),
                  outcome, stars, double(at.x), double(at.y));
    Log().Write(line);
}

void LevelManager::LoseLevel() {
    Log().Write("Lose Level!");
    LogEnd("lost", LightCollision::Flags(GetWorld()).NrOfStarsCollected);
    _lost = true;
    if (!_leaving) Toast::Show(GetWorld(), "Ouch! Try again");
    PlaySound("Die");
    if (auto* s = GlobalRefs::Of(GetWorld()).SoundManager.Get()) s->Vibrate(kDeathBuzzMilliseconds);
    ResetCurrentLevel();
}

void LevelManager::ResetCurrentLevel() {
    PlaySound("button_sound1");
    Log().Write("Reset Current Level!");
    _leaving = true;
    GetWorld().SetTimeScale(1);
    StartTask(ProcGhost());
}

void LevelManager::RestartLevel() {
    PlaySound("button_sound1");
    Log().Write("Restart Level!");
    _leaving = true;
    GetWorld().SetTimeScale(1);
    GetWorld().LoadScene(GetWorld().ActiveSceneIndex());
}

Task LevelManager::ProcGhost() {
    World& world = GetWorld();
    const EntityRef character = ObjectsToDisable.empty() ? EntityRef{} : ObjectsToDisable.front();
    ParticleEmitter* ghost = GhostParticle.Get();
    // Without a live character or a ghost the step is skipped and PlayerDied stays raised, so the
    // loss repeats every frame until the first reload happens.
    if (character && character->ActiveInHierarchy() && ghost) {
        LightCollision::Flags(world).PlayerDied = false;
        if (auto* contacts = world.FindComponent<LightCollision>()) contacts->SetEnabled(false);
        Entity& ghostEntity = ghost->GetEntity();
        ghostEntity.SetParent({}, true);  // keeps showing after the character is switched off
        ghostEntity.SetLocalScale(Vec3{1, 1, 1});
        ghostEntity.SetLocalRotation(Vec3{});
        character->SetActive(false);
        ghost->Play();
        _canShake = true;
    }
    co_await WaitForSeconds(1.0f);
    world.LoadScene(_currentLevelNumber);
}

void LevelManager::WinLevel() {
    if (_onlyOnce != 1) return;
    World& world = GetWorld();
    PreferencesStore& prefs = Prefs();
    _nrOfstarsWon = LightCollision::Flags(world).NrOfStarsCollected;
    Log().Write("Level Won!");
    // A watched replay's preferences are put back when its scene ends; what goes elsewhere
    // (achievements, the star file, the kept replays) is not done at all.
    const bool watching = world.WatchingTape();
    const float ink = InkUsed();  // before the drawing is switched off
    _maxLevelReached = prefs.GetInt(PrefKeys::MaxLevelReached, 0);
    _currentLevelNumber = world.ActiveSceneIndex();
    if (!watching) CheckLevelWonAchievements();
    _nextLevelNumber = _currentLevelNumber + 1;
    prefs.SetInt(PrefKeys::LevelReached, _nextLevelNumber);
    if (_maxLevelReached < _nextLevelNumber)
        prefs.SetInt(PrefKeys::MaxLevelReached, _nextLevelNumber);

    for (const EntityRef& e : ObjectsToDisable)
        if (e && e->ActiveInHierarchy()) e->SetActive(false);
    if (WinPanel && !WinPanel->ActiveInHierarchy()) {
        PlaySound("Win");
        WinPanel->SetActive(true);
    }
    if (_currentLevelNumber == 1) {
        // The first level always counts as won with three stars.
        _nrOfstarsWon = 3;
        LightCollision::Flags(world).NrOfStarsCollected = 3;
    }
    LogEnd("won", _nrOfstarsWon);
    _onlyOnce = 0;
    if (!watching) {
        SaveNrOfStarsToXML();
        OfferReplay(ink);
    }
    if (WatchButton)
        WatchButton->SetActive(BestReplays::Exists(world.DataDir(), _currentLevelNumber));
}

float LevelManager::InkUsed() const {
    World& world = GetWorld();
    if (const auto* line = world.FindComponent<DrawLine>())
        return line->MaxInk - line->CurrentInk();
    if (const auto* bar = world.FindComponent<DrawStraightLine>())
        return bar->MaxInk - bar->CurrentInk();
    return 0;
}

void LevelManager::OfferReplay(float ink) {
    World& world = GetWorld();
    if (std::optional<Replay> tape = world.TakeRecordedInput())
        BestReplays::Offer(world, _currentLevelNumber, _nrOfstarsWon, ink, *tape);
    else
        Log().Write("Replay of level " + std::to_string(_currentLevelNumber) +
                    " not kept: the attempt ran longer than a kept replay holds");
}

void LevelManager::CheckLevelWonAchievements() {
    struct LevelAchievement {
        int level;
        std::string_view id;
        const char* line;
    };
    const LevelAchievement table[] = {
        {1, AchievementIds::achievement_achievement_newbie, "Achievement Completed Level 1!"},
        {2, AchievementIds::achievement_achievement_electric_danger,
         "Encounter the first electrical tower!"},
        {3, AchievementIds::achievement_achievement_ufo_danger, "Encounter the first UFO!"},
        {5, AchievementIds::achievement_achievement_getting_better,
         "Achievement Completed Level 5!"},
        {5, AchievementIds::achievement_achievement_baloon_danger, "Encounter the first balloon!"},
        {10, AchievementIds::achievement_achievement_adventurer, "Achievement Completed Level 10!"},
        {13, AchievementIds::achievement_achievement_faraon_danger, "Encounter the first faraon!"},
        {15, AchievementIds::achievement_achievement_star, "Achievement Completed Level 15!"},
        {20, AchievementIds::achievement_achievement_elite, "Achievement Completed Level 20!"},
        {25, AchievementIds::achievement_achievement_master, "Achievement Completed Level 25!"},
        {26, AchievementIds::achievement_achievement_dragon_danger, "Encounter the first dragon!"},
        {30, AchievementIds::achievement_achievement_light_master,
         "Achievement Completed Level 30!"},
        {31, AchievementIds::achievement_achievement_black_smoke, "Get past the black smoke!"},
        {35, AchievementIds::achievement_achievement_celestial, "Achievement Completed Level 35!"},
        {40, AchievementIds::achievement_achievement_divine, "Achievement Completed Level 40!"},
        {45, AchievementIds::achievement_achievement_master_of_the_universe,
         "Completed all levels!"},
    };
    for (const LevelAchievement& a : table) {
        if (a.level != _currentLevelNumber) continue;
        GameServicesManager::UnlockAchievement(GetWorld(), a.id);
        Log().Write(a.line);
    }
}

void LevelManager::GoToNextLevel() {
    World& world = GetWorld();
    // A pause never carries into the next level.
    _leaving = true;
    world.SetTimeScale(1);
    if (_maxLevelReached < _nextLevelNumber) {
        Prefs().SetInt(PrefKeys::MaxLevelReached, _nextLevelNumber);
        world.LoadScene(_nextLevelNumber);
    } else {
        world.LoadScene(_nextLevelNumber);
        Log().Write("Gets here now! 2 ELSE ");
    }
    PlaySound("button_sound1");
}

void LevelManager::GoToMainMenu() {
    PlaySound("button_sound1");
    _leaving = true;
    GetWorld().SetTimeScale(1);
    GetWorld().LoadScene(_mainMenuSceneName);
}

void LevelManager::ResetShakeValues() {
    shakeDuration = 0.5f;
    shakeAmount = 0.3f;
    decreaseFactor = 1.0f;
}

void LevelManager::SaveNrOfStarsToXML() {
    World& world = GetWorld();
    const int level = world.ActiveSceneIndex();
    const auto path = StarsFile::PathIn(world.DataDir());
    StarsFile file;
    std::string error;
    std::vector<std::string> notes;
    // A damaged or missing record is mended first, so a win is never lost to an earlier fault.
    const bool opened = file.Open(path, world.ClaimDataFolder(), notes);
    for (const std::string& note : notes) Log().Warn(note);
    if (opened && !notes.empty()) StarsTotal::KeepOverRepair(Prefs());
    if (!opened) {
        Log().Warn("Stars not saved: no data folder");
        return;
    }
    // A scene with no entry (the menu, or past the last level) changes nothing.
    if (level >= 1 && static_cast<size_t>(level) <= file.EntryCount()) {
        const size_t entry = static_cast<size_t>(level) - 1;
        int stored = 0;
        bool outOfRange = false;
        if (!file.ReadStars(entry, stored, error, &outOfRange)) {
            Log().Warn("Stars not saved: " + error);
            return;
        }
        // A star entered twice counts twice in play; the record keeps what a level can give.
        const int won = std::clamp(_nrOfstarsWon, 0, StarsFile::kMaxStarsPerLevel);
        // A stray count (a 4, a -1) is replaced by a valid one at the first chance.
        if (stored < won || outOfRange) file.WriteStars(entry, std::max(stored, won));
    }
    if (!world.DataFolderWritable()) {
        Log().Warn("Stars not saved: the data folder is in use by another copy of the game");
        return;
    }
    if (!file.Save(path, error)) Log().Warn("Stars not saved: " + error);
}

}  // namespace brasvel
