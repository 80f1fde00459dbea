// What the player reads of the achievements: an English name and a way to earn each key, and
// the progress of those that count something, capped at the goal and gone once earned.
#include <gmock/gmock.h>

#include <set>

#include "frame/AchievementCatalogue.h"
#include "frame/AchievementIds.h"
#include "frame/PrefKeys.h"
#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using Ids = AchievementIds;

TEST(AchievementCatalogueTest, EveryKeyHasItsOwnEnglishNameAndAWayToEarnIt) {
    std::set<std::string_view> names;
    for (std::string_view key : Ids::kAll) {
        const AchievementCatalogue::Entry* entry = AchievementCatalogue::Find(key);
        ASSERT_NE(entry, nullptr) << key;
        EXPECT_FALSE(entry->howToEarn.empty()) << key;
        EXPECT_TRUE(names.insert(entry->name).second) << entry->name << " twice";
        EXPECT_EQ(entry->name.find('_'), std::string_view::npos) << key;
    }
    // The stored ids keep their old spelling; the names the player reads do not.
    EXPECT_EQ(AchievementCatalogue::NameOf(Ids::achievement_achievement_baloon_danger),
              "Balloon Danger");
    EXPECT_EQ(AchievementCatalogue::NameOf(Ids::achievement_achievement_faraon_danger),
              "Pharaoh Danger");
    EXPECT_EQ(AchievementCatalogue::NameOf("not_a_key"), "not_a_key");
    EXPECT_EQ(AchievementCatalogue::Find("not_a_key"), nullptr);
}

TEST(AchievementCatalogueTest, ProgressCountsTowardsTheGoalUntilEarned) {
    Logger log;
    log.SetEchoToStderr(false);
    TempDir data;
    PreferencesStore prefs(log);
    prefs.Open(data.Path());
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 20);
    prefs.SetInt(PrefKeys::TotalNumberOfCoins, 1200);
    prefs.SetInt(PrefKeys::MaxLevelReached, 8);  // levels 1-7 won
    struct Case {
        std::string_view key;
        bool earned;
        std::string detail;
    } cases[] = {
        {Ids::achievement_achievement_junior_collector, false, "Collect 9 stars (9/9)"},
        {Ids::achievement_achievement_senior_collector, false, "Collect 30 stars (20/30)"},
        {Ids::achievement_achievement_senior_collector, true, "Collect 30 stars"},
        {Ids::achievement_achievement_challenge_accepted, false, "Hold 3000 coins (1200/3000)"},
        {Ids::achievement_achievement_adventurer, false, "Win level 10 (7/10)"},
        {Ids::achievement_achievement_fancy_skin, false, "Buy a skin"},
    };
    for (const Case& c : cases) {
        const AchievementCatalogue::Entry* entry = AchievementCatalogue::Find(c.key);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(AchievementCatalogue::Detail(*entry, prefs, c.earned), c.detail) << c.key;
    }
    // A fresh player has won nothing yet, not minus one level.
    prefs.SetInt(PrefKeys::MaxLevelReached, 0);
    EXPECT_EQ(AchievementCatalogue::Detail(
                  *AchievementCatalogue::Find(Ids::achievement_achievement_newbie), prefs, false),
              "Win level 1 (0/1)");
}

}  // namespace
}  // namespace brasvel::test
