// The achievement keys and their deployed identifiers: the shipped configuration is complete,
// and a missing or damaged one leaves keys usable instead of failing.
#include <gmock/gmock.h>

#include <set>

#include "frame/AchievementIds.h"
#include "platform/core/Log.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

class AchievementIdsTest : public ::testing::Test {
  protected:
    AchievementIdsTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }
    Logger log;
    TempDir assets;
};

TEST_F(AchievementIdsTest, TheShippedConfigurationGivesEveryKeyItsOwnIdentifier) {
    auto ids = AchievementIds::Load(BRASVEL_SOURCE_ASSETS, log);
    // The release check reads this line, as it does the other settings files'.
    EXPECT_THAT(log.Captured(), ElementsAre("Settings config/game_services.json: ok"));
    std::set<std::string> keys, identifiers;
    int leaderboards = 0;
    for (std::string_view key : AchievementIds::kAll) {
        keys.emplace(key);
        const std::string id = ids->Identifier(key);
        identifiers.insert(id);
        EXPECT_EQ(id.size(), 18u) << key;
        EXPECT_NE(id, key);
        leaderboards += AchievementIds::IsLeaderboard(key);
    }
    EXPECT_EQ(keys.size(), 31u);
    EXPECT_EQ(identifiers.size(), 31u);
    EXPECT_EQ(leaderboards, 1);
}

TEST_F(AchievementIdsTest, AnUnusableFileLeavesEveryKeyAsItsOwnIdentifier) {
    const char* cases[] = {
        nullptr,  // no file
        "{\"version\": 1, \"ids\": ",
        R"({"version": 2, "ids": {"achievement_achievement_star": "CgkIabcdefghEAIQCQ"}})",
        R"({"version": 1, "ids": ["CgkIabcdefghEAIQCQ"]})",
        R"("just text")",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text ? text : "missing");
        std::filesystem::remove_all(assets / "config");
        if (text) assets.Write("config/game_services.json", text);
        log.ClearCaptured();
        auto ids = AchievementIds::Load(assets.Path(), log);
        ASSERT_EQ(log.Captured().size(), 1u);
        EXPECT_THAT(log.Captured()[0],
                    ::testing::StartsWith("Settings config/game_services.json: "));
        EXPECT_THAT(log.Captured()[0],
                    ::testing::EndsWith("; achievements are reported by key name"));
        for (std::string_view key : AchievementIds::kAll) EXPECT_EQ(ids->Identifier(key), key);
    }
}

TEST_F(AchievementIdsTest, ABadEntryFallsBackAloneAndIsNamedInTheLog) {
    assets.Write("config/game_services.json", R"({"version": 1, "ids": {
        "achievement_achievement_star": "CgkIabcdefghEAIQCQ",
        "achievement_achievement_elite": "too-short",
        "achievement_achievement_divine": 12,
        "achievement_achievement_typo": "CgkIabcdefghEAIQCA"}})");
    auto ids = AchievementIds::Load(assets.Path(), log);
    EXPECT_EQ(ids->Identifier(AchievementIds::achievement_achievement_star), "CgkIabcdefghEAIQCQ");
    EXPECT_EQ(ids->Identifier(AchievementIds::achievement_achievement_elite),
              "achievement_achievement_elite");
    for (const char* line :
         {"\"ids.achievement_achievement_elite\" is malformed; reported by its key name",
          "\"ids.achievement_achievement_divine\" is malformed; reported by its key name",
          "\"ids.achievement_achievement_typo\" is not a key of the game; ignored",
          "\"ids.leaderboard_nr_stars_gained\" is missing; reported by its key name"})
        EXPECT_TRUE(log.Contains("Settings config/game_services.json: " + std::string(line)))
            << line;
    EXPECT_FALSE(log.Contains("Settings config/game_services.json: ok"));
    EXPECT_EQ(ids->Identifier("not_a_key"), "not_a_key");
}

TEST_F(AchievementIdsTest, AnIdentifierLeadsBackToItsKey) {
    AchievementIds ids;
    EXPECT_EQ(ids.KeyOf("achievement_achievement_star"), "achievement_achievement_star");
    EXPECT_EQ(ids.KeyOf("unknown"), "");
}

}  // namespace
}  // namespace brasvel::test
