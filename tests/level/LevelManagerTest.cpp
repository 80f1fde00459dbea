// The level manager: the lose sequence (ghost, shake, reload a second later), the win sequence once
// per scene (progress keys, achievements, panel, star record) and the navigation buttons.
#include <gmock/gmock.h>

#include <tuple>

#include "frame/AchievementIds.h"
#include "frame/GlobalRefs.h"
#include "frame/PrefKeys.h"
#include "frame/SoundManager.h"
#include "level/LevelManager.h"
#include "level/LightCollision.h"
#include "level/StarsFile.h"
#include "platform/scene/Camera.h"
#include "tests/GameTestSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LevelManagerTest : public GameWorldFixture {
  protected:
    static constexpr float kDt = FrameClock::kFixedStep;

    // The level scene as built in code: camera, character with its ghost, win panel, sound.
    void StartLevel(int index) {
        MakeGameWorld(index);
        camera = world->CreateEntity("Main Camera");
        camera->Add<Camera>();
        camera->SetPosition(Vec3{1, 2, -10});
        character = world->CreateEntity("Character");
        character->SetTag("LightCharacter");
        character->SetPosition(Vec3{3, 4, 0});
        character->SetLocalScale(Vec3{0.5f, 0.5f, 1});
        character->SetLocalRotation(Vec3{0, 0, 30});
        character->Add<LightCollision>();
        ghost = world->CreateEntity("Ghost", character);
        ghost->SetLocalPosition(Vec3{0, 1, 0});
        ParticleEmitter& emitter = ghost->Add<ParticleEmitter>();
        panel = world->CreateEntity("WinPanel");
        panel->SetActive(false);
        other = world->CreateEntity("Drawing");
        AddSoundManager({"Die", "Win", "button_sound1"});
        manager = world->CreateEntity("LevelManager");
        LevelManager& m = manager->Add<LevelManager>();
        m.GhostParticle = Ref<ParticleEmitter>(&emitter);
        m.WinPanel = panel;
        m.ObjectsToDisable = {character, other};
        Frames(1, kDt);
    }
    LevelManager& Manager() { return *manager->Get<LevelManager>(); }
    int PlayedCount(const std::string& clip) { return audio->Count(clip); }
    void Win(int frames = 1) {
        LightCollision::Flags(*world).WinLevel = true;
        Frames(frames, kDt);
    }
    void WriteStars(const std::vector<int>& stars) {
        prefs.SetInt(PrefKeys::StarsXmlCreated, 1);
        data.Write("stars.xml", StarsXmlText(stars));
    }

    EntityRef camera, character, ghost, panel, other, manager;
};

TEST_F(LevelManagerTest, FirstFrameMarksThatPlayingHasStarted) {
    StartLevel(4);
    EXPECT_TRUE(BackToMenuHelper::Flags(*world).StartedPlaying);
}

TEST_F(LevelManagerTest, DeathPlaysGhostShakesAndReloadsTheSameLevelOneSecondLater) {
    StartLevel(7);
    // The reloaded level carries its own contact flags, cleared on its first frame.
    assets.Write("scenes/Empty.json", R"({"version": 1, "entities": [
        {"name": "Character", "tag": "LightCharacter", "components": [{"type": "LightCollision"}]}]})");
    const Vec3 ghostWorld = ghost->Position();
    LightCollision::Flags(*world).NrOfStarsCollected = 2;
    LightCollision::Flags(*world).PlayerDied = true;
    Frames(1, kDt);
    // The end line says what the play came to and where, the position exact (3, 4 in %a).
    EXPECT_THAT(
        Lines("L"),
        ElementsAre("Lose Level!", "Level 7 ended at frame 2: lost, 2 stars, at 0x1.8p+1 0x1p+2"));
    EXPECT_EQ(log.Count("Reset Current Level!"), 1);
    EXPECT_THAT(Played(), ElementsAre("Die", "button_sound1"));
    EXPECT_FALSE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_FALSE(character->Get<LightCollision>()->IsEnabled());
    // The ghost is detached where it was, upright and at unit scale, and plays.
    EXPECT_FALSE(ghost->Parent());
    EXPECT_TRUE(ghost->ActiveInHierarchy());
    EXPECT_EQ(ghost->Position(), ghostWorld);
    EXPECT_EQ(ghost->LocalScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(ghost->Rotation(), (Vec3{}));
    EXPECT_TRUE(ghost->Get<ParticleEmitter>()->IsPlaying());

    // The view shakes around where the camera is; the camera entity itself stays put.
    Frames(1, kDt);
    EXPECT_EQ(camera->Position(), (Vec3{1, 2, -10}));
    EXPECT_NE(camera->Get<Camera>()->ViewCentre(), (Vec2{1, 2}));

    Frames(48, kDt);  // 0.98 s after the death: still this scene
    EXPECT_TRUE(manager);
    Frames(1, kDt);
    EXPECT_FALSE(manager);
    EXPECT_EQ(world->ActiveSceneIndex(), 7);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected,
              2);  // until the new scene's first frame
    Frames(1, kDt);
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 0);
    EXPECT_EQ(log.Count("Lose Level!"), 1);
}

TEST_F(LevelManagerTest, ShakeOffsetsStayWithinTheAmountThenValuesReset) {
    StartLevel(7);
    LightCollision::Flags(*world).PlayerDied = true;
    // 0.5 s of shake counted down at 0.8 per second: 32 frames of offsets from the frame of the
    // death on, then it stops. Each offset is measured from the camera entity, never from the
    // last offset, so the view cannot wander off, and it ends exactly on the camera.
    const Camera& view = *camera->Get<Camera>();
    Vec2 last = view.ViewCentre();
    int moves = 0;
    for (int i = 0; i < 40; ++i) {
        Frames(1, kDt);
        const Vec2 now = view.ViewCentre();
        EXPECT_LE((now - Vec2{1, 2}).Length(), 0.1f + 1e-6f);
        moves += now != last;
        last = now;
    }
    EXPECT_EQ(moves, 33);  // 32 offsets and the step back onto the camera
    EXPECT_EQ(view.ViewCentre(), (Vec2{1, 2}));
    EXPECT_EQ(camera->Position(), (Vec3{1, 2, -10}));
    EXPECT_EQ(Manager().shakeDuration, 0.5f);
    EXPECT_EQ(Manager().shakeAmount, 0.3f);
    EXPECT_EQ(Manager().decreaseFactor, 1.0f);
}

TEST_F(LevelManagerTest, ShakeStandsStillWhileTimeIsStopped) {
    StartLevel(7);
    LightCollision::Flags(*world).PlayerDied = true;
    Frames(1, kDt);
    world->SetTimeScale(0);
    const float left = Manager().shakeDuration;
    Frames(100, kDt);
    EXPECT_EQ(Manager().shakeDuration, left);
    EXPECT_TRUE(manager);  // the reload wait does not run out either
}

TEST_F(LevelManagerTest, WithoutAGhostTheLossRepeatsEveryFrameUntilTheFirstReload) {
    StartLevel(7);
    Manager().GhostParticle = {};
    LightCollision::Flags(*world).PlayerDied = true;
    Frames(10, kDt);
    EXPECT_EQ(log.Count("Lose Level!"), 10);
    EXPECT_EQ(PlayedCount("Die"), 10);
    EXPECT_TRUE(LightCollision::Flags(*world).PlayerDied);
    EXPECT_TRUE(character->ActiveSelf());
    Frames(40, kDt);
    EXPECT_TRUE(manager);
    Frames(1, kDt);
    EXPECT_FALSE(manager);  // one second after the first loss
}

TEST_F(LevelManagerTest, RestartWhilePausedResumesTimeAndRunsTheGhost) {
    StartLevel(9);
    world->SetTimeScale(0);
    Manager().ResetCurrentLevel();
    EXPECT_EQ(world->Time().timeScale, 1);
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_THAT(Played(), ElementsAre("button_sound1"));
    EXPECT_EQ(log.Count("Lose Level!"), 0);
}

TEST_F(LevelManagerTest, WinRunsOncePerSceneHowEverLongTheFlagStays) {
    StartLevel(7);
    LightCollision::Flags(*world).NrOfStarsCollected = 2;
    Win(30);
    EXPECT_EQ(log.Count("Level Won!"), 1);
    EXPECT_EQ(PlayedCount("Win"), 1);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FALSE(character->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 2);
}

TEST_F(LevelManagerTest, WinWithThePanelAlreadyShownPlaysNoSound) {
    StartLevel(7);
    panel->SetActive(true);
    Win();
    EXPECT_EQ(PlayedCount("Win"), 0);
    EXPECT_EQ(log.Count("Level Won!"), 1);
}

struct Progress {
    int level;
    int maxBefore;  // -1: absent
    int maxAfter;
    int reached;
    bool elseLine;  // the next button takes the branch that logs
};

class LevelManagerProgressTest : public LevelManagerTest,
                                 public ::testing::WithParamInterface<Progress> {};

TEST_P(LevelManagerProgressTest, WinRaisesMaxLevelReachedOnlyUpwardsAndNextLoadsTheNextLevel) {
    const Progress c = GetParam();
    if (c.maxBefore >= 0) prefs.SetInt(PrefKeys::MaxLevelReached, c.maxBefore);
    prefs.SetInt(PrefKeys::LevelReached, 30);
    StartLevel(c.level);
    Win();
    EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, -1), c.maxAfter);
    EXPECT_EQ(prefs.GetInt(PrefKeys::LevelReached, -1), c.reached);

    world->SetTimeScale(0);
    Manager().GoToNextLevel();
    EXPECT_EQ(world->Time().timeScale, 1);  // a pause never carries into the next level
    EXPECT_EQ(log.Count("Gets here now! 2 ELSE "), c.elseLine ? 1 : 0);
    EXPECT_EQ(Played().back(), "button_sound1");
    Frames(1, kDt);
    EXPECT_EQ(world->ActiveSceneIndex(), c.level + 1);
    EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, -1), c.maxAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelManagerProgressTest,
    ::testing::Values(Progress{7, -1, 8, 8, false}, Progress{3, 10, 10, 4, true},
                      Progress{3, 4, 4, 4, true}, Progress{3, 3, 4, 4, false},
                      Progress{45, 20, 46, 46, false}, Progress{45, 46, 46, 46, true}),
    [](const ::testing::TestParamInfo<Progress>& info) {
        const Progress& p = info.param;
        return "Level" + std::to_string(p.level) + "_MaxBefore" +
               (p.maxBefore < 0 ? std::string("None") : std::to_string(p.maxBefore));
    });

TEST_F(LevelManagerTest, MenuButtonResumesTimeAndLoadsTheMenu) {
    StartLevel(5);
    world->SetTimeScale(0);
    Manager().GoToMainMenu();
    EXPECT_EQ(world->Time().timeScale, 1);
    EXPECT_THAT(Played(), ElementsAre("button_sound1"));
    Frames(1, kDt);
    EXPECT_EQ(world->ActiveSceneName(), "MainMenu");
}

struct LevelAchievements {
    int level;
    std::vector<std::string_view> ids;
    std::vector<std::string> lines;
};

class LevelManagerAchievementTest : public LevelManagerTest,
                                    public ::testing::WithParamInterface<LevelAchievements> {};

TEST_P(LevelManagerAchievementTest, WinReportsTheAchievementsOfExactlyThisLevel) {
    const LevelAchievements& c = GetParam();
    StartLevel(c.level);
    Win();
    std::vector<std::string> ids(c.ids.begin(), c.ids.end());
    EXPECT_EQ(achievements->reported, ids);
    std::vector<std::string> lines;
    for (const auto& l : log.Captured())
        if (std::find(c.lines.begin(), c.lines.end(), l) != c.lines.end() ||
            l.rfind("Achievement", 0) == 0 || l.rfind("Encounter", 0) == 0)
            lines.push_back(l);
    EXPECT_EQ(lines, c.lines);
}

// Every level that reports (which identifier, in which order, with which log line), and a few
// silent ones between them.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelManagerAchievementTest,
    ::testing::Values(
        LevelAchievements{1,
                          {AchievementIds::achievement_achievement_newbie},
                          {"Achievement Completed Level 1!"}},
        LevelAchievements{2,
                          {AchievementIds::achievement_achievement_electric_danger},
                          {"Encounter the first electrical tower!"}},
        LevelAchievements{
            3, {AchievementIds::achievement_achievement_ufo_danger}, {"Encounter the first UFO!"}},
        LevelAchievements{4, {}, {}},
        LevelAchievements{5,
                          {AchievementIds::achievement_achievement_getting_better,
                           AchievementIds::achievement_achievement_baloon_danger},
                          {"Achievement Completed Level 5!", "Encounter the first balloon!"}},
        LevelAchievements{10,
                          {AchievementIds::achievement_achievement_adventurer},
                          {"Achievement Completed Level 10!"}},
        LevelAchievements{11, {}, {}},
        LevelAchievements{13,
                          {AchievementIds::achievement_achievement_faraon_danger},
                          {"Encounter the first faraon!"}},
        LevelAchievements{15,
                          {AchievementIds::achievement_achievement_star},
                          {"Achievement Completed Level 15!"}},
        LevelAchievements{20,
                          {AchievementIds::achievement_achievement_elite},
                          {"Achievement Completed Level 20!"}},
        LevelAchievements{25,
                          {AchievementIds::achievement_achievement_master},
                          {"Achievement Completed Level 25!"}},
        LevelAchievements{26,
                          {AchievementIds::achievement_achievement_dragon_danger},
                          {"Encounter the first dragon!"}},
        LevelAchievements{27, {}, {}},
        LevelAchievements{30,
                          {AchievementIds::achievement_achievement_light_master},
                          {"Achievement Completed Level 30!"}},
        LevelAchievements{31,
                          {AchievementIds::achievement_achievement_black_smoke},
                          {"Get past the black smoke!"}},
        LevelAchievements{35,
                          {AchievementIds::achievement_achievement_celestial},
                          {"Achievement Completed Level 35!"}},
        LevelAchievements{40,
                          {AchievementIds::achievement_achievement_divine},
                          {"Achievement Completed Level 40!"}},
        LevelAchievements{44, {}, {}},
        LevelAchievements{45,
                          {AchievementIds::achievement_achievement_master_of_the_universe},
                          {"Completed all levels!"}}),
    [](const ::testing::TestParamInfo<LevelAchievements>& info) {
        return "Level" + std::to_string(info.param.level);
    });

TEST_F(LevelManagerTest, EveryLevelWithAnAchievementReportsOnlyItsOwn) {
    const std::vector<int> reporting = {1, 2, 3, 5, 10, 13, 15, 20, 25, 26, 30, 31, 35, 40, 45};
    for (int level = 0; level <= 46; ++level) {
        StartLevel(level);
        Win();
        const size_t expected =
            level == 5 ? 2 : (std::count(reporting.begin(), reporting.end(), level) ? 1 : 0);
        EXPECT_EQ(achievements->reported.size(), expected) << "level " << level;
    }
}

TEST_F(LevelManagerTest, LevelOneAlwaysCountsAsThreeStars) {
    WriteStars({});
    StartLevel(1);
    Win();
    EXPECT_EQ(LightCollision::Flags(*world).NrOfStarsCollected, 3);
    EXPECT_EQ(StarsColumn(data / "stars.xml")[0], "3");
}

TEST_F(LevelManagerTest, StarRecordOnlyEverRisesToTheBestResult) {
    WriteStars({});
    const std::vector<std::pair<int, std::string>> attempts = {
        {2, "2"}, {1, "2"}, {3, "3"}, {0, "3"}};
    for (const auto& [won, stored] : attempts) {
        StartLevel(12);
        LightCollision::Flags(*world).NrOfStarsCollected = won;
        Win();
        auto column = StarsColumn(data / "stars.xml");
        EXPECT_EQ(column[11], stored) << won;
        EXPECT_EQ(std::count(column.begin(), column.end(), "0"), stored == "0" ? 45 : 44);
    }
}

TEST_F(LevelManagerTest, AStrayStoredCountIsReplacedByAValidOneAtTheNextWin) {
    // -1 used to make every later win of the level fail to save; a 4 stopped the menu's read.
    const std::vector<std::tuple<int, int, std::string>> cases = {
        {-1, 1, "1"}, {-1, 0, "0"}, {4, 1, "3"}, {9, 3, "3"}};
    for (const auto& [stored, won, expected] : cases) {
        WriteStars({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, stored});
        StartLevel(12);
        LightCollision::Flags(*world).NrOfStarsCollected = won;
        Win();
        EXPECT_TRUE(Lines("Stars not saved: ").empty());
        EXPECT_EQ(StarsColumn(data / "stars.xml")[11], expected) << stored << " " << won;
    }
}

TEST_F(LevelManagerTest, StarsCountedTwiceAreRecordedAsAtMostThree) {
    WriteStars({});
    StartLevel(8);
    LightCollision::Flags(*world).NrOfStarsCollected = 5;
    Win();
    EXPECT_EQ(StarsColumn(data / "stars.xml")[7], "3");
}

TEST_F(LevelManagerTest, SceneWithoutAnEntryChangesNothingButSavesTheFileAgain) {
    for (int index : {0, 46}) {
        const std::string compact = StarsXmlText({1, 2, 3});
        WriteStars({1, 2, 3});
        StartLevel(index);
        LightCollision::Flags(*world).NrOfStarsCollected = 3;
        Win();
        const std::string saved = ReadText(data / "stars.xml");
        EXPECT_NE(saved, compact) << index;  // rewritten, laid out by the writer
        std::vector<std::string> expected(45, "0");
        expected[0] = "1", expected[1] = "2", expected[2] = "3";
        EXPECT_EQ(StarsColumn(data / "stars.xml"), expected) << index;
    }
}

struct SaveFault {
    const char* name;
    std::string content;
};

class LevelManagerSaveFaultTest : public LevelManagerTest,
                                  public ::testing::WithParamInterface<SaveFault> {};

TEST_P(LevelManagerSaveFaultTest, DamagedStarFileIsKeptAsideMendedAndTheWinStillRecorded) {
    const SaveFault& c = GetParam();
    const bool missing = std::string(c.name) == "missing";
    prefs.SetInt(PrefKeys::StarsXmlCreated, 1);
    if (!missing) data.Write("stars.xml", c.content);
    StartLevel(6);
    LightCollision::Flags(*world).NrOfStarsCollected = 2;
    Win(3);
    EXPECT_TRUE(Lines("Stars not saved: ").empty());
    EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, 0), 7);
    EXPECT_TRUE(panel->ActiveSelf());
    auto column = StarsColumn(data / "stars.xml");
    ASSERT_EQ(column.size(), 45u);
    EXPECT_EQ(column[5], "2");
    if (missing) {
        EXPECT_FALSE(std::filesystem::exists(data / "stars.xml.corrupt-1"));
    } else {
        EXPECT_EQ(ReadText(data / "stars.xml.corrupt-1"), c.content);
    }
    // What the damaged file still held is not lost.
    if (std::string(c.name) == "truncated") {
        EXPECT_EQ(column[0] + column[1] + column[2], "321");
    }
}

std::string WithBadEntry6() {
    std::string s = StarsXmlText({});
    const std::string from = "<number>6</number><stars>0</stars>";
    return s.replace(s.find(from), from.size(), "<number>6</number><stars>x</stars>");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, LevelManagerSaveFaultTest,
    ::testing::Values(SaveFault{"missing", ""}, SaveFault{"empty", ""},
                      SaveFault{"truncated", StarsXmlText({3, 2, 1}).substr(0, 400)},
                      SaveFault{"not_xml", "stars: 1 2 3"}, SaveFault{"bad_entry", WithBadEntry6()},
                      SaveFault{"entry_without_stars",
                                "<levels><level/><level/><level/><level/><level/><level>"
                                "<number>6</number></level></levels>"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brasvel::test
