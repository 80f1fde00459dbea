// The game's content as the scene files hold it: the menu, 45 levels and the finale in the
// scene list; each chapter's level buttons; three stars in every level; each chapter's own
// background; each enemy first met in the level its achievement names; and each piece of the
// level kit taught by a level of its own, then combined with others in the chapters after.
#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using nlohmann::json;

const std::filesystem::path kScenes = std::filesystem::path(BRASVEL_SOURCE_ASSETS) / "scenes";

json ReadScene(const std::string& name) {
    return json::parse(ReadText(kScenes / (name + ".json")));
}

std::string LevelName(int n) {
    char name[16];
    std::snprintf(name, sizeof name, "Level%02d", n);
    return name;
}

// Calls `fn` on every entity of a scene, children included.
void Walk(const json& entities, const std::function<void(const json&)>& fn) {
    for (const json& e : entities) {
        fn(e);
        if (e.contains("children")) Walk(e["children"], fn);
    }
}

// The sprite of an entity's SpriteRenderer, or "".
std::string SpriteOf(const json& e) {
    for (const json& c : e.value("components", json::array()))
        if (c.value("type", "") == "SpriteRenderer") return c.value("Sprite", "");
    return "";
}

struct Chapter {
    std::string panel, background;
    int first, last;
};
const Chapter kChapters[] = {{"Chapter1Levels", "bg_chapter1", 1, 12},
                             {"EgyptLevels", "bg_egypt", 13, 24},
                             {"JapanLevels", "bg_japan", 25, 30},
                             {"IndustrialLevels", "bg_industrial", 31, 40},
                             {"ChallengesLevels", "bg_challenges", 41, 45}};

TEST(LevelListTest, TheMenuThenFortyFiveLevelsThenTheFinale) {
    const json list = json::parse(ReadText(kScenes / "scenes.json"))["scenes"];
    ASSERT_EQ(list.size(), 47u);
    EXPECT_EQ(list[0], "MainMenu");
    for (int n = 1; n <= 45; ++n) EXPECT_EQ(list[static_cast<size_t>(n)], LevelName(n)) << n;
    EXPECT_EQ(list[46], "Finale");
    const json finale = ReadScene("Finale");
    bool toMenu = false;
    Walk(finale["entities"], [&](const json& e) {
        for (const json& c : e.value("components", json::array()))
            for (const json& call : c.value("OnClick", json::array()))
                toMenu |= call.value("operation", "") == "GoToMainMenu";
    });
    EXPECT_TRUE(toMenu) << "the finale must lead back to the menu";
}

TEST(LevelListTest, EachChapterPanelHoldsTheButtonsOfItsLevels) {
    const json menu = ReadScene("MainMenu");
    for (const Chapter& chapter : kChapters) {
        std::set<std::string> buttons;
        Walk(menu["entities"], [&](const json& e) {
            if (e.value("name", "") != chapter.panel) return;
            Walk(e.value("children", json::array()), [&](const json& b) {
                const std::string name = b.value("name", "");
                if (name.starts_with("Level") && name.ends_with("Button")) buttons.insert(name);
            });
        });
        std::set<std::string> expected;
        for (int n = chapter.first; n <= chapter.last; ++n)
            expected.insert(LevelName(n) + "Button");
        EXPECT_EQ(buttons, expected) << chapter.panel;
    }
}

TEST(LevelListTest, EveryLevelHasThreeStarsAndItsChaptersBackground) {
    for (const Chapter& chapter : kChapters) {
        for (int n = chapter.first; n <= chapter.last; ++n) {
            const json level = ReadScene(LevelName(n));
            int stars = 0;
            std::string background;
            Walk(level["entities"], [&](const json& e) {
                stars += e.value("tag", "") == "Star";
                if (e.value("name", "") == "Background") background = SpriteOf(e);
            });
            EXPECT_EQ(stars, 3) << LevelName(n);
            EXPECT_THAT(background, ::testing::StartsWith("sprites/" + chapter.background))
                << LevelName(n);
        }
    }
}

TEST(LevelListTest, EachEnemyIsFirstMetInTheLevelOfItsAchievement) {
    const std::map<std::string, int> firstLevel = {{"enemy_tower", 2},   {"enemy_ufo", 3},
                                                   {"enemy_balloon", 5}, {"enemy_pharaoh", 13},
                                                   {"enemy_dragon", 26}, {"enemy_smoke", 31}};
    std::map<std::string, int> seen;
    for (int n = 1; n <= 45; ++n) {
        Walk(ReadScene(LevelName(n))["entities"], [&](const json& e) {
            if (e.value("tag", "") != "Enemy") return;
            for (const auto& [art, level] : firstLevel)
                if (SpriteOf(e).find(art) != std::string::npos && !seen.count(art)) seen[art] = n;
        });
    }
    for (const auto& [art, level] : firstLevel) EXPECT_EQ(seen[art], level) << art;
}

// The kit pieces a level uses: its stroke, its power-ups, its moving scenery, beams, gravity
// switch, lamps and a camera that follows the character.
std::set<std::string> KitOf(const json& level) {
    std::set<std::string> kit;
    const std::map<std::string, std::string> byComponent = {
        {"DrawStraightLine", "straight stroke"}, {"MoveLeftRight", "moving scenery"},
        {"MoveUpDown", "moving scenery"},        {"RotateLeftRight", "moving scenery"},
        {"RotateObject", "moving scenery"},      {"UfoGravity", "beam"},
        {"BallGravity", "gravity switch"},       {"TurnOnLights", "lamp"},
        {"FollowPlayer", "following camera"}};
    const std::set<std::string> pickups = {"SpeedPower", "SlowPower", "MagnetPower",
                                           "InvincibilityPower"};
    Walk(level["entities"], [&](const json& e) {
        if (pickups.count(e.value("tag", ""))) kit.insert(e.value("tag", ""));
        for (const json& c : e.value("components", json::array())) {
            auto it = byComponent.find(c.value("type", ""));
            if (it != byComponent.end()) kit.insert(it->second);
        }
    });
    return kit;
}

TEST(LevelListTest, EachKitPieceHasAFirstLevelAndComesBackCombinedLater) {
    const std::map<std::string, int> firstLevel = {
        {"lamp", 3},          {"straight stroke", 4},    {"SpeedPower", 4},     {"SlowPower", 4},
        {"MagnetPower", 5},   {"InvincibilityPower", 5}, {"moving scenery", 6}, {"beam", 7},
        {"gravity switch", 7}};
    std::map<std::string, int> first;
    std::map<std::string, std::set<int>> levelsAfterTheLessons;
    std::map<int, int> straightPerChapter, freehandPerChapter;
    for (size_t ch = 0; ch < std::size(kChapters); ++ch) {
        for (int n = kChapters[ch].first; n <= kChapters[ch].last; ++n) {
            const std::set<std::string> kit = KitOf(ReadScene(LevelName(n)));
            for (const std::string& piece : kit) {
                first.emplace(piece, n);
                if (n >= 8) levelsAfterTheLessons[piece].insert(n);
            }
            ++(kit.count("straight stroke") ? straightPerChapter : freehandPerChapter)[ch];
            // After the first loop every level uses the kit, but for the three that bring in a
            // new enemy, which is what they teach.
            if (n >= 8 && n != 13 && n != 26 && n != 31) {
                EXPECT_FALSE(kit.empty()) << LevelName(n) << " adds nothing to its layout";
            }
        }
    }
    // A piece may be one chapter's own (the beams, the gravity switch), but each comes back in
    // at least three levels after the lessons that teach it.
    for (const auto& [piece, level] : firstLevel) {
        EXPECT_EQ(first[piece], level) << piece;
        EXPECT_GE(levelsAfterTheLessons[piece].size(), 3u) << piece << " is hardly met again";
    }
    for (int ch = 0; ch < static_cast<int>(std::size(kChapters)); ++ch) {
        EXPECT_GE(straightPerChapter[ch], 1) << kChapters[ch].panel << ": no straight stroke";
        EXPECT_GE(freehandPerChapter[ch], 1) << kChapters[ch].panel << ": no freehand stroke";
    }
}

}  // namespace
}  // namespace brasvel::test
