// A page address is outside input: only the scene and a replay inside the packaged assets pass.
#include <gtest/gtest.h>

#include "platform/environment/PageQuery.h"

namespace brasvel {
namespace {

using Args = std::vector<std::string>;

TEST(PageQuery, ReadsTheSceneAndAReplayUnderTheAssets) {
    const PageQuery q = ParsePageQuery("?scene=1&replay=replays/level01.txt", "/assets");
    EXPECT_EQ(q.arguments, (Args{"--scene", "1", "--replay", "/assets/replays/level01.txt"}));
    EXPECT_TRUE(q.rejected.empty());
    EXPECT_EQ(ParsePageQuery("scene=MainMenu", "/assets").arguments, (Args{"--scene", "MainMenu"}));
    EXPECT_TRUE(ParsePageQuery("", "/assets").arguments.empty());
    EXPECT_TRUE(ParsePageQuery("?&&", "/assets").rejected.empty());
}

TEST(PageQuery, RejectsEverythingElse) {
    struct Case {
        const char* query;
    };
    const Case cases[] = {
        {"replay=/etc/passwd"},                   // absolute
        {"replay=../build/prefs.json"},           // climbs out
        {"replay=replays/../../x.txt"},           // climbs out midway
        {"replay=replays//level01.txt"},          // empty part
        {"replay=./replays/level01.txt"},         // "." part
        {"replay=http://example.invalid/r.txt"},  // an address
        {"replay=replays%2F..%2Fx"},              // escapes are not decoded
        {"replay="},                              // empty
        {"scene=../menu"},                        // not a scene name
        {"scene="},                               // empty
        {"data-dir=/tmp"},                        // not a page option
        {"log=/tmp/x"},                           // not a page option
        {"headless"},                             // not a page option
        {"--replay=/etc/passwd"},                 // a command-line option is not a key
    };
    for (const Case& c : cases) {
        const PageQuery q = ParsePageQuery(c.query, "/assets");
        EXPECT_TRUE(q.arguments.empty()) << c.query;
        EXPECT_EQ(q.rejected.size(), 1u) << c.query;
    }
}

TEST(PageQuery, KeepsTheFirstOfARepeatedKeyAndShowsRejectedPartsShortAndPrintable) {
    const PageQuery q = ParsePageQuery("scene=1&scene=2&x=%01\x01" + std::string(100, 'a'), "/a");
    EXPECT_EQ(q.arguments, (Args{"--scene", "1"}));
    ASSERT_EQ(q.rejected.size(), 2u);
    EXPECT_EQ(q.rejected[0], "Page option ignored: scene=2");
    EXPECT_EQ(q.rejected[1].find('\x01'), std::string::npos);
    EXPECT_LT(q.rejected[1].size(), 80u);
}

// A fragment's replay is passed on as it is, damaged or not: the game refuses a bad one on
// screen, where the player who opened the link sees why.
TEST(PageQuery, AFragmentCarriesAWatchedReplayAndNothingElse) {
    struct Case {
        const char* fragment;
        std::optional<std::string> watch;
        size_t rejected;
    };
    const Case cases[] = {
        {"#watch=1.eNpVjcsN", "1.eNpVjcsN", 0},
        {"watch=1.eNp", "1.eNp", 0},
        {"#watch=%%not base64", "%%not base64", 0},
        {"#watch=", "", 0},
        {"", std::nullopt, 0},
        {"#", std::nullopt, 0},
        {"#replay=/etc/passwd", std::nullopt, 1},
        {"#scene=1", std::nullopt, 1},
        {"#Watch=1.eNp", std::nullopt, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rejected;
        EXPECT_EQ(ParsePageFragment(c.fragment, rejected), c.watch) << c.fragment;
        EXPECT_EQ(rejected.size(), c.rejected) << c.fragment;
    }
}

}  // namespace
}  // namespace brasvel
