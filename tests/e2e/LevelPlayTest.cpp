// Whole levels played headless by their shipped replays, through the real host, physics and
// input: level 1 and level 3 won, level 2 lost to the tower and reloaded, a win that happens
// once, a next level that starts clean, a tap and a press on the character, and the same replay
// giving the same run twice.
#include <gmock/gmock.h>

#include <cmath>
#include <cstring>
#include <fstream>

#include "drawing/DrawStraightLine.h"
#include "frame/PrefKeys.h"
#include "level/LevelManager.h"
#include "level/StarPickup.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Camera.h"
#include "platform/services/Vibration.h"
#include "platform/ui/UiButton.h"
#include "tests/e2e/GameRunSupport.h"

namespace brasvel::test {
namespace {

constexpr int kWinWithin = 600;  // frames a replayed winning level may take

class LevelPlayTest : public ::testing::Test {
  protected:
    // Stars of `level` in the data folder's star record, or -1 when unreadable.
    int RecordedStars(int level) const {
        StarsFile file;
        std::string error;
        int number = 0, stars = 0;
        const size_t entry = static_cast<size_t>(level - 1);
        if (!file.Load(StarsFile::PathIn(data.Path()), error) || entry >= file.EntryCount() ||
            !file.ReadNumber(entry, number, error) || number != level ||
            !file.ReadStars(entry, stars, error))
            return -1;
        return stars;
    }
    static bool HasBody(GameRun& run) {
        EntityRef c = run.GetWorld().FindWithTag("LightCharacter");
        return c && c->Get<Rigidbody2D>() != nullptr;
    }

    TempDir data;
};

TEST_F(LevelPlayTest, Level1ReplayWinsRaisesProgressAndRecordsThreeStars) {
    GameRun run(data.Path(), "1", "level01.txt");
    ASSERT_TRUE(run.Started());
    const int won = run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin);
    ASSERT_GT(won, 0) << "level 1 was not won";
    EXPECT_FALSE(run.Logged("Lose Level!"));
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MaxLevelReached, 0), 2);
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::LevelReached, 0), 2);
    EXPECT_EQ(RecordedStars(1), 3);
    // The stars on the way were each counted once.
    EXPECT_THAT(run.LinesStartingWith("Nr. of stars collected: "),
                ::testing::ElementsAre("Nr. of stars collected: 1", "Nr. of stars collected: 2",
                                       "Nr. of stars collected: 3"));
    EntityRef panel = run.Find("WinPanel");
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->ActiveInHierarchy());
}

TEST_F(LevelPlayTest, AWinRunsOnceWhileItsFlagStaysRaised) {
    GameRun run(data.Path(), "1", "level01.txt");
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
    run.Frames(300);
    EXPECT_EQ(run.Count("Level Won!"), 1);
    EXPECT_EQ(run.Count("Achievement Completed Level 1!"), 1);
    ASSERT_NE(run.Audio(), nullptr);
    EXPECT_EQ(run.Played("Win"), 1);
}

TEST_F(LevelPlayTest, NextLevelAfterAWinStartsCleanAndIsNotWonAgain) {
    GameRun run(data.Path(), "1", "level01.txt");
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
    run.Frames(30);
    EntityRef next = run.Find("NextButton");
    ASSERT_TRUE(next);
    next->Get<UiButton>()->Click();
    run.Frames(1);  // the load happens at the end of the frame of the click
    ASSERT_EQ(run.GetWorld().ActiveSceneName(), "Level02");
    run.Frames(200);
    EXPECT_EQ(run.Count("Level Won!"), 1);
    EXPECT_FALSE(LightCollision::Flags(run.GetWorld()).WinLevel);
    EXPECT_FALSE(run.Logged("Gets here now! 2 ELSE "));  // "MaxLevelReached" was raised by the win
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MaxLevelReached, 0), 2);
    EntityRef character = run.Find("Character");
    ASSERT_TRUE(character);
    EXPECT_EQ(character->Get<Rigidbody2D>(), nullptr);  // still hanging: nothing was drawn
    EXPECT_FALSE(run.Find("WinPanel"));                 // inactive, so not found
}

TEST_F(LevelPlayTest, Level2LossReloadsTheLevelOneSecondLater) {
    GameRun run(data.Path(), "2", "level02_lose.txt");
    ASSERT_TRUE(run.Started());
    EntityRef first = run.Find("Character");
    ASSERT_TRUE(first);
    const int lost = run.FramesUntil([&] { return run.Logged("Lose Level!"); }, kWinWithin);
    ASSERT_GT(lost, 0) << "level 2 was not lost";
    EXPECT_TRUE(run.Logged("Player Died!"));
    EXPECT_TRUE(run.Logged("Reset Current Level!"));
    EXPECT_EQ(run.Played("Die"), 1);
    EXPECT_FALSE(first->ActiveSelf());  // switched off where it died; the ghost plays there

    // The reload replaces the scene: the first character is gone once it has happened.
    const int reload = run.FramesUntil([&] { return !first; }, 120);
    EXPECT_GE(reload, 59);
    EXPECT_LE(reload, 61);
    EXPECT_EQ(run.GetWorld().ActiveSceneIndex(), 2);
    run.Frames(1);
    EntityRef again = run.Find("Character");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Get<Rigidbody2D>(), nullptr);
    EXPECT_FALSE(LightCollision::Flags(run.GetWorld()).PlayerDied);
    EXPECT_EQ(run.Count("Lose Level!"), 1);
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MaxLevelReached, 0), 0);
}

// A buzz for each star and for a death, none of them with the sound off.
TEST_F(LevelPlayTest, StarsAndADeathBuzzTheDeviceUnlessTheSoundIsOff) {
    struct Case {
        const char* level;
        const char* replay;
        std::vector<int> buzzes;
    };
    const std::vector<Case> cases = {
        {"1", "level01.txt", std::vector<int>(3, StarPickup::kBuzzMilliseconds)},
        {"2", "level02_lose.txt", {LevelManager::kDeathBuzzMilliseconds}},
    };
    for (const Case& c : cases) {
        for (const bool soundOn : {true, false}) {
            TempDir dir;
            GameRun run(dir.Path(), c.level, c.replay);
            run.Prefs().SetInt(PrefKeys::UseSoundHelper, soundOn ? 1 : 0);
            ASSERT_TRUE(run.Started());
            run.FramesUntil([&] { return run.Logged("Level Won!") || run.Logged("Lose Level!"); },
                            kWinWithin);
            auto* motor =
                dynamic_cast<RecordingVibration*>(run.GetWorld().Context().Find<Vibration>());
            ASSERT_NE(motor, nullptr);
            EXPECT_EQ(motor->Buzzes(), soundOn ? c.buzzes : std::vector<int>{})
                << c.replay << (soundOn ? " sound on" : " sound off");
        }
    }
}

TEST_F(LevelPlayTest, Level3ReplayWins) {
    GameRun run(data.Path(), "3", "level03.txt");
    ASSERT_GT(run.FramesUntil([&] { return run.Logged("Level Won!"); }, kWinWithin), 0);
    EXPECT_FALSE(run.Logged("Lose Level!"));
    EXPECT_TRUE(run.Logged("Encounter the first UFO!"));
    EXPECT_EQ(run.Prefs().GetInt(PrefKeys::MaxLevelReached, 0), 4);
    EXPECT_EQ(RecordedStars(3), 3);
}

TEST_F(LevelPlayTest, ATapDropsTheCharacterWithoutALine) {
    // level02_lose.txt: down at frame 30, up at frame 32, away from the character.
    GameRun run(data.Path(), "2", "level02_lose.txt");
    ASSERT_TRUE(run.Frames(33));
    EXPECT_TRUE(run.GetWorld().FindAllWithTag("Line").empty());
    EXPECT_FALSE(HasBody(run));  // the body comes on the second frame after the release
    run.Frames(1);
    EXPECT_TRUE(HasBody(run));
    EXPECT_TRUE(run.GetWorld().FindAllWithTag("Line").empty());
}

TEST_F(LevelPlayTest, APressThatBeginsOnTheCharacterDrawsNothing) {
    // Where the character is on the screen, from the level itself.
    Vec2 at;
    {
        TempDir probe;
        GameRun look(probe.Path(), "2");
        ASSERT_TRUE(look.Frames(1));
        EntityRef c = look.Find("Character");
        Camera* camera = Camera::Main(look.GetWorld());
        ASSERT_TRUE(c);
        ASSERT_NE(camera, nullptr);
        at = camera->WorldToScreen(c->Position().XY());
    }
    // Pressed on it at frame 30, dragged 300 pixels across the screen, released at frame 51.
    const auto replay = data.Path() / "press_on_character.txt";
    {
        std::ofstream out(replay);
        out << "screen 1280 720\n30 down " << at.x << " " << at.y << "\n";
        for (int i = 1; i <= 20; ++i)
            out << 30 + i << " held " << at.x + 15.0f * float(i) << " " << at.y + 5.0f * float(i)
                << "\n";
        out << "51 up " << at.x + 300 << " " << at.y + 100 << "\n";
    }
    GameRun run(data.Path(), "2", replay.string());
    ASSERT_TRUE(run.Started());
    bool anyLine = false;
    for (int f = 1; f <= 53; ++f) {
        run.Frames(1);
        anyLine = anyLine || !run.GetWorld().FindAllWithTag("Line").empty();
    }
    EXPECT_TRUE(run.Logged("Sprite Clicked!"));
    EXPECT_TRUE(run.Logged("Sprite Unclicked!"));
    EXPECT_FALSE(anyLine);
    EXPECT_TRUE(run.LinesStartingWith("Total Line Length: ").empty());
    EntityRef drawing = run.Find("Drawing");
    ASSERT_TRUE(drawing);
    EXPECT_EQ(drawing->Get<DrawLine>()->CurrentInk(), drawing->Get<DrawLine>()->MaxInk);
    // The release finished an empty stroke: the character falls as after a tap.
    EXPECT_TRUE(HasBody(run));
}

// The character's path and the whole log of one replayed run.
TEST_F(LevelPlayTest, Level4AFlickAcrossTheScreenDrawsABarNoLongerThanTheInk) {
    // Pressed at the left edge and, one frame later, at the right: 1220 pixels of travel on a
    // screen where a pixel is a reference pixel, against the level's 600 of ink.
    const auto replay = data.Path() / "flick.txt";
    std::ofstream(replay) << "screen 1280 720\n30 down 30 650\n31 held 1250 650\n"
                             "32 held 1250 650\n33 up 1250 650\n";
    GameRun run(data.Path(), "4", replay.string());
    ASSERT_TRUE(run.Started());
    ASSERT_TRUE(run.Frames(33));
    auto* drawing = run.Find("Drawing")->Get<DrawStraightLine>();
    ASSERT_NE(drawing, nullptr);
    ASSERT_EQ(drawing->FinishedLines().size(), 1u);
    const EntityRef& line = drawing->FinishedLines().front();
    ASSERT_TRUE(line && line->ChildCount() == 1);
    const auto* edge = line->Child(0)->Get<EdgeCollider2D>();
    ASSERT_TRUE(edge && edge->Points.size() == 2);
    Camera* camera = Camera::Main(run.GetWorld());
    const float pixels =
        Distance(camera->WorldToScreen(edge->Points[0]), camera->WorldToScreen(edge->Points[1]));
    EXPECT_NEAR(pixels, 600, 0.5f);
    EXPECT_FALSE(drawing->CanDraw());
    EXPECT_TRUE(run.Logged("Toast: Out of ink"));
}

struct RunRecord {
    std::vector<std::string> lines;
    std::vector<Vec3> path;
};

RunRecord Record(const std::filesystem::path& dataDir, const char* scene, const char* replay) {
    RunRecord r;
    GameRun run(dataDir, scene, replay);
    EXPECT_TRUE(run.Started());
    for (int f = 0; f < 420; ++f) {
        run.Frames(1);
        EntityRef c = run.GetWorld().FindWithTag("LightCharacter");
        r.path.push_back(c ? c->Position() : Vec3{NAN, NAN, NAN});
    }
    r.lines = run.Lines();
    return r;
}

TEST_F(LevelPlayTest, TheSameReplayGivesTheSameRunTwice) {
    TempDir other;
    const RunRecord a = Record(data.Path(), "1", "level01.txt");
    const RunRecord b = Record(other.Path(), "1", "level01.txt");
    EXPECT_EQ(a.lines, b.lines);
    ASSERT_EQ(a.path.size(), b.path.size());
    for (size_t i = 0; i < a.path.size(); ++i) {
        // Bit for bit: NaN (no character) compares equal to NaN here too.
        ASSERT_EQ(std::memcmp(&a.path[i], &b.path[i], sizeof(Vec3)), 0) << "frame " << i + 1;
    }
    EXPECT_THAT(a.lines, ::testing::Contains("Level Won!"));
}

}  // namespace
}  // namespace brasvel::test
