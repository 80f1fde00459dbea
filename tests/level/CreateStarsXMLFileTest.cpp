// The star file creator writes the initial record once per installation.
#include <gmock/gmock.h>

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
    world->SetDataDir(data / "blocker");  // a file where the folder should be
    StartCreator();
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 0);
    EXPECT_EQ(log.Count("File Created!"), 0);
    EXPECT_EQ(Lines("Stars file not created: ").size(), 1u);

    world->SetDataDir(data.Path());
    StartCreator();
    EXPECT_EQ(prefs.GetInt(PrefKeys::StarsXmlCreated, 0), 1);
}

}  // namespace
}  // namespace brasvel::test
