// The star file creator writes the initial record once per installation.
#include <gmock/gmock.h>

#include <filesystem>

#include "frame/PrefKeys.h"
#include "level/CreateStarsXMLFile.h"
#include "tests/GameTestSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

class CreateStarsXMLFileTest : public GameWorldFixture {
  protected:
    void StartCreator() {
        world->CreateEntity("Creator")->Add<CreateStarsXMLFile>();
        Frames(1);
    }
};

TEST_F(CreateStarsXMLFileTest, FirstStartWritesTheRecordOnceAndSecondLeavesIt) {
    MakeGameWorld(0);
    StartCreator();
    EXPECT_EQ(StarsColumn(data / "stars.xml"), std::vector<std::string>(45, "0"));
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 1);
    EXPECT_EQ(log.Count("File Created!"), 1);

    // A later start, even of a new run, never touches the file again.
    data.Write("stars.xml", StarsXmlText({3, 3}));
    MakeGameWorld(0);
    StartCreator();
    EXPECT_EQ(StarsColumn(data / "stars.xml")[0], "3");
    EXPECT_EQ(log.Count("File Created!"), 1);
}

TEST_F(CreateStarsXMLFileTest, FailedWriteLeavesTheFlagClearSoTheNextStartTriesAgain) {
    MakeGameWorld(0);
    data.Write("blocker", "x");
    world->Host().SetDataDir(data / "blocker");  // a file where the folder should be
    StartCreator();
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 0);
    EXPECT_EQ(log.Count("File Created!"), 0);
    EXPECT_EQ(Lines("Stars file not created: ").size(), 1u);

    world->Host().SetDataDir(data.Path());
    StartCreator();
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 1);
}

// The preferences can lose "StarsXmlCreated" (a damaged file without a usable backup, or the key
// of the wrong type): the star file is the player's record all the same.
TEST_F(CreateStarsXMLFileTest, AnExistingFileIsNeverReplacedWhenTheFlagIsLost) {
    MakeGameWorld(0);
    data.Write("stars.xml", StarsXmlText({3, 2, 1}));
    StartCreator();
    EXPECT_EQ(ReadText(data / "stars.xml"), StarsXmlText({3, 2, 1}));
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 1);
    EXPECT_EQ(log.Count("File Created!"), 0);
}

TEST_F(CreateStarsXMLFileTest, ADamagedOrMissingFileIsMadeAgainWithTheStarsItStillHeld) {
    MakeGameWorld(0);
    prefs.SetInt(PrefKeys::StarsXmlCreated, 1);
    const std::string torn = StarsXmlText({3, 2, 1}).substr(0, 250);
    data.Write("stars.xml", torn);
    StartCreator();
    auto column = StarsColumn(data / "stars.xml");
    ASSERT_EQ(column.size(), 45u);
    EXPECT_EQ(column[0] + column[1] + column[2], "321");
    EXPECT_EQ(ReadText(data / "stars.xml.corrupt-1"), torn);

    // Missing beside the copy kept aside: made again with the copy's stars.
    std::filesystem::remove(data / "stars.xml");
    MakeGameWorld(0);
    StartCreator();
    column = StarsColumn(data / "stars.xml");
    EXPECT_EQ(column[0] + column[1] + column[2], "321");
    // Missing with nothing kept aside: a fresh record.
    std::filesystem::remove(data / "stars.xml");
    std::filesystem::remove(data / "stars.xml.corrupt-1");
    MakeGameWorld(0);
    StartCreator();
    EXPECT_EQ(StarsColumn(data / "stars.xml"), std::vector<std::string>(45, "0"));
    EXPECT_THAT(Lines("Stars file missing, made again"),
                ::testing::ElementsAre(::testing::HasSubstr("6 stars from stars.xml.corrupt-1"),
                                       ::testing::HasSubstr((data / "stars.xml").string())));
}

TEST_F(CreateStarsXMLFileTest, ALevelWithStarsOpensTheLevelAfterIt) {
    struct Case {
        std::vector<int> stars;
        int maxBefore;
        int maxAfter;
    };
    const Case cases[] = {
        {{3, 2}, 0, 3},  // a kill between the star save and the level's opening
        {{3, 2}, 2, 3},       {{3, 2}, 9, 9},  // never lowered
        {{0, 0}, 0, 0},                        // nothing won: nothing written
        {{3, 0, 0, 1}, 3, 5},
    };
    for (const Case& c : cases) {
        MakeGameWorld(0);
        prefs.SetInt(PrefKeys::StarsXmlCreated, 1);
        prefs.SetInt(PrefKeys::MaxLevelReached, c.maxBefore);
        data.Write("stars.xml", StarsXmlText(c.stars));
        StartCreator();
        EXPECT_EQ(prefs.GetInt(PrefKeys::MaxLevelReached, 0), c.maxAfter) << c.maxBefore;
    }
}

}  // namespace
}  // namespace brasvel::test
