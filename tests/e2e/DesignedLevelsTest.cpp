// The first chapter's designed levels hold the ideas they are built on, played through the
// real host: level 8's ball, let go without a line, rolls down its ramp into the spinning
// blade's sweep; level 10's pit is crossed only through its slow-motion pickup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/TestSupport.h"
#include "tools/solver/LevelTrial.h"

namespace brasvel::test {
namespace {

using nlohmann::json;
using solver::LevelTrial;
using solver::Stroke;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;
constexpr int kFrames = 1800;

// The entity named `name` at the top of a level scene.
const json* TopEntity(const json& scene, const std::string& name) {
    for (const json& e : scene["entities"])
        if (e.value("name", "") == name) return &e;
    return nullptr;
}

TEST(DesignedLevelsTest, ABallLetGoWithoutALineRollsIntoTheBladesSweep) {
    const json scene = json::parse(ReadText(kAssets / "scenes" / "Level08.json"));
    const json* blade = TopEntity(scene, "Blade");
    ASSERT_NE(blade, nullptr);
    const float bx = blade->at("position")[0], by = blade->at("position")[1];
    // The level is a hop over the blade: without a line the ball must neither hang on nor fall
    // off its ramp, and must die nowhere but in the blade's sweep.
    TempDir work;
    LevelTrial trial(kAssets, work.Path(), 8);
    ASSERT_TRUE(trial.Layout().ok);
    const Stroke tap{{0.0f, 3.4f}};  // lets the ball go without a line under it
    const solver::TrialResult r = trial.Play(tap, {1280, 720}, kFrames, true);
    EXPECT_TRUE(r.lost);
    EXPECT_FALSE(r.won);
    ASSERT_FALSE(r.path.empty());
    const Vec2 end = r.path.back();
    const float armAndBall = 1.0f + 0.3f + 0.2f;  // half the bar, the ball, a frame's travel
    EXPECT_LT(std::hypot(end.x - bx, end.y - by), armAndBall)
        << "died at (" << end.x << ", " << end.y << "), not in the blade's sweep";
}

// A copy of the shipped assets whose level 10 has no slow-motion pickup.
void WithoutSlowPickup(const std::filesystem::path& to) {
    AssetsWithOwnScenes(kAssets, to);
    json scene = json::parse(ReadText(to / "scenes" / "Level10.json"));
    auto& entities = scene["entities"];
    const auto before = entities.size();
    entities.erase(std::remove_if(entities.begin(), entities.end(),
                                  [](const json& e) { return e.value("tag", "") == "SlowPower"; }),
                   entities.end());
    ASSERT_EQ(entities.size(), before - 1);
    std::ofstream(to / "scenes" / "Level10.json", std::ios::trunc) << scene.dump();
}

TEST(DesignedLevelsTest, TheFloatAcrossThePitNeedsItsSlowMotionPickup) {
    const Stroke solution = solver::ReadStoredStroke(kAssets / "replays" / "level10.txt");
    ASSERT_FALSE(solution.empty());
    TempDir work, assets;
    LevelTrial shipped(kAssets, work / "shipped", 10);
    EXPECT_TRUE(shipped.Play(solution, {1280, 720}, kFrames).won);
    ASSERT_NO_FATAL_FAILURE(WithoutSlowPickup(assets.Path()));
    LevelTrial bare(assets.Path(), work / "bare", 10);
    const solver::TrialResult r = bare.Play(solution, {1280, 720}, kFrames);
    EXPECT_FALSE(r.won) << "the pit is crossed without slow motion";
    EXPECT_TRUE(r.lost);
}

}  // namespace
}  // namespace brasvel::test
