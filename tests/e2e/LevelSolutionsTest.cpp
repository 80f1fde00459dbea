// Every built level is won with three stars by its stored solution, played through the real
// executable; neither a tap without a line nor a line drawn far from the character wins it.
// A change to the physics, a behaviour or a level that breaks a stored solution fails here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/StarsFile.h"
#include "platform/core/Log.h"
#include "platform/io/SceneList.h"
#include "tests/TestSupport.h"
#include "tests/e2e/GameRunSupport.h"
#include "tools/solver/LevelTrial.h"

namespace brasvel::test {
namespace {

using solver::LevelTrial;
using solver::Stroke;

constexpr int kLevels = 45;
constexpr int kFrames = 1800;  // 30 s of play: far more than any level needs

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;

// False for a level that still shares the "coming soon" placeholder.
bool IsBuilt(int level) {
    Logger log;
    log.SetEchoToStderr(false);
    SceneList scenes;
    if (!scenes.Load(kAssets, log) || level >= scenes.Count()) return false;
    return scenes.FileAt(level) != "scenes/LevelNotBuilt.json";
}

class LevelSolutionsTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        if (!IsBuilt(GetParam())) GTEST_SKIP() << "level " << GetParam() << " is not built yet";
    }
};

TEST_P(LevelSolutionsTest, StoredSolutionWinsWithThreeStarsThroughTheExecutable) {
    const int level = GetParam();
    const std::filesystem::path solution = solver::SolutionFile(kAssets, level);
    ASSERT_TRUE(std::filesystem::exists(solution)) << solution << " is missing";
    TempDir data;
    const std::string command = std::string("'") + BRASVEL_EXECUTABLE + "' --headless --scene " +
                                std::to_string(level) + " --replay '" + solution.string() +
                                "' --frames " + std::to_string(kFrames) + " --data-dir '" +
                                data.Path().string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string log = ReadText(data / "log.txt");
    EXPECT_NE(log.find("Level Won!"), std::string::npos) << "level " << level << " not won";
    EXPECT_EQ(log.find("Lose Level!"), std::string::npos);
    EXPECT_EQ(StoredStars(data.Path(), level), 3);
}

TEST_P(LevelSolutionsTest, NeitherATapNorALineFarFromTheCharacterWins) {
    const int level = GetParam();
    TempDir work;
    LevelTrial trial(kAssets, work.Path(), level);
    const solver::LevelLayout layout = trial.Layout();
    ASSERT_TRUE(layout.ok) << layout.error;
    // The top corner on the far side of the screen from the hanging character.
    const bool characterOnLeft = layout.character.x < (layout.viewMin.x + layout.viewMax.x) / 2;
    const float farX = characterOnLeft ? layout.viewMax.x - 0.5f : layout.viewMin.x + 0.5f;
    const float topY = layout.viewMax.y - 0.5f;
    const float towards = characterOnLeft ? -2.0f : 2.0f;
    const Stroke tap{{farX, topY}};
    const Stroke farLine{{farX, topY}, {farX + towards, topY}};
    for (const Stroke& stroke : {tap, farLine}) {
        const solver::TrialResult r = trial.Play(stroke, {1280, 720}, kFrames);
        EXPECT_FALSE(r.won) << "level " << level << " won by a " << stroke.size()
                            << "-point stroke far from the character";
    }
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", info.param);
    return name;
}

INSTANTIATE_TEST_SUITE_P(All, LevelSolutionsTest, ::testing::Range(1, kLevels + 1), LevelName);

}  // namespace
}  // namespace brasvel::test
