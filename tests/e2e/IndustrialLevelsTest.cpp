// The Industrial levels hold the ideas they are built on, played through the real host: level
// 33's hopper hands a ball that drops in anywhere on to its finish, since a ball resting on its
// floor beside the finish would neither win nor lose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "tests/TestSupport.h"
#include "tools/solver/LevelTrial.h"

namespace brasvel::test {
namespace {

using nlohmann::json;
using solver::LevelTrial;
using solver::Stroke;

const std::filesystem::path kAssets = BRASVEL_SOURCE_ASSETS;
constexpr int kFrames = 900;

json& TopEntity(json& scene, const std::string& name) {
    for (json& e : scene["entities"])
        if (e.value("name", "") == name) return e;
    throw std::runtime_error("no entity " + name);
}

// A copy of the shipped assets whose level `level` has its character hanging at `at`.
void WithCharacterAt(const std::filesystem::path& to, int level, Vec2 at) {
    AssetsWithOwnScenes(kAssets, to);
    char name[32];
    std::snprintf(name, sizeof name, "Level%02d.json", level);
    json scene = json::parse(ReadText(to / "scenes" / name));
    TopEntity(scene, "Character")["position"] = {at.x, at.y};
    std::ofstream(to / "scenes" / name, std::ios::trunc) << scene.dump();
}

TEST(IndustrialLevelsTest, ABallDroppedIntoTheHopperRollsIntoItsFinish) {
    json scene = json::parse(ReadText(kAssets / "scenes" / "Level33.json"));
    const json& finish = TopEntity(scene, "Finish");
    const float fx = finish["position"][0], fy = finish["position"][1];
    // Dropped just inside either wall, well clear of the finish, from a little above the floor:
    // it must come to the finish by rolling, not by landing on it.
    for (const float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "beside the left wall" : "beside the right wall");
        TempDir work, assets;
        ASSERT_NO_FATAL_FAILURE(WithCharacterAt(assets.Path(), 33, {fx + side * 1.35f, fy + 1.0f}));
        LevelTrial trial(assets.Path(), work.Path(), 33);
        ASSERT_TRUE(trial.Layout().ok);
        const Stroke away{{-8.4f, -3.8f}, {-7.6f, -3.8f}};  // lets the ball go, far from its fall
        const solver::TrialResult r = trial.Play(away, {1280, 720}, kFrames, true);
        ASSERT_FALSE(r.path.empty());
        EXPECT_TRUE(r.won) << "came to rest at (" << r.path.back().x << ", " << r.path.back().y
                           << ") with the finish at (" << fx << ", " << fy << ")";
    }
}

}  // namespace
}  // namespace brasvel::test
