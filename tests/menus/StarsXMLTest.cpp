// The level-select screen's star reader: star images on the level buttons, the mirrored total,
// the star achievement cascade, and the faults that stop a read part-way.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "frame/AchievementIds.h"
#include "frame/PrefKeys.h"
#include "menus/LevelSelector.h"
#include "menus/StarsXML.h"
#include "platform/ui/UiImage.h"
#include "tests/GameTestSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const AssetPath kFull{"sprites/star_full.png"};
const AssetPath kEmpty{"sprites/star_empty.png"};

class StarsXMLTest : public GameWorldFixture {
  protected:
    StarsXMLTest() { MakeGameWorld(0); }

    // A level button as the menu carries it: a UiButton, a LevelSelector and three star images.
    Ref<UiButton> AddButton(int buttonId) {
        EntityRef b = world->CreateEntity("Level" + std::to_string(buttonId));
        UiButton& button = b->Add<UiButton>();
        b->Add<UiImage>();
        b->Add<LevelSelector>().ButtonId = buttonId;
        EntityRef row = world->CreateEntity("StarsContainer", b);
        for (int i = 0; i < 3; ++i)
            world->CreateEntity("Star" + std::to_string(i), row)->Add<UiImage>().Sprite = kEmpty;
        return Ref<UiButton>(&button);
    }
    std::vector<Ref<UiButton>> Buttons(int n) {
        std::vector<Ref<UiButton>> out;
        for (int i = 1; i <= n; ++i) out.push_back(AddButton(i));
        return out;
    }
    // How many of a button's star images show the full star.
    int FullStars(const Ref<UiButton>& b) {
        EntityRef row = b->GetEntity().FindChild("StarsContainer");
        int n = 0;
        for (size_t i = 0; i < row->ChildCount(); ++i)
            n += row->Child(i)->Get<UiImage>()->Sprite == kFull;
        return n;
    }
    StarsXML& StartReader(std::vector<Ref<UiButton>> buttons) {
        StarsXML& r = world->CreateEntity("Reader")->Add<StarsXML>();
        r.FullStarImage = kFull;
        r.LevelButtons = std::move(buttons);
        Frames(1);
        return r;
    }
    void Created() { prefs.SetInt(PrefKeys::StarsXmlCreated, 1); }
};

TEST_F(StarsXMLTest, ReadFillsButtonsMirrorsTotalAndLogsRunningTotals) {
    Created();
    data.Write("stars.xml", StarsXmlText({3, 2, 0}));
    auto buttons = Buttons(45);
    StarsXML& reader = StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 3);
    EXPECT_EQ(FullStars(buttons[1]), 2);
    EXPECT_EQ(FullStars(buttons[2]), 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 5);
    EXPECT_EQ(reader.TotalExistentStars(), 135);
    auto totals = Lines("Total number of stars gained: ");
    ASSERT_EQ(totals.size(), 45u);
    EXPECT_EQ(totals[0], "Total number of stars gained: 3");
    EXPECT_EQ(totals[1], "Total number of stars gained: 5");
    EXPECT_EQ(totals[44], "Total number of stars gained: 5");
    EXPECT_THAT(achievements->reported, IsEmpty());
}

TEST_F(StarsXMLTest, NothingIsReadBeforeTheFileIsCreated) {
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 80);  // e.g. the debug action
    data.Write("stars.xml", StarsXmlText({3}));
    auto buttons = Buttons(45);
    StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 80);
    EXPECT_TRUE(Lines("Total number of stars gained").empty());

    // A value other than exactly 1 does not read either.
    prefs.SetInt(PrefKeys::StarsXmlCreated, 2);
    StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 0);
}

TEST_F(StarsXMLTest, ReadingAgainWritesTheTrueSumOverTheDebugValue) {
    Created();
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 80);
    data.Write("stars.xml", StarsXmlText({1, 1}));
    StartReader(Buttons(45));
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 2);
}

TEST_F(StarsXMLTest, ButtonWhoseIdDiffersFromTheEntryNumberGetsNoStarsAndUnsetButtonsAreSkipped) {
    Created();
    data.Write("stars.xml", StarsXmlText({3, 3, 3}));
    auto buttons = Buttons(45);
    std::swap(buttons[0], buttons[1]);  // position 0 now holds button 2
    buttons[2] = {};
    StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 0);
    EXPECT_EQ(FullStars(buttons[1]), 0);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 9);
}

TEST_F(StarsXMLTest, FewerButtonsThanEntriesStopsAtTheFirstEntryWithoutAButton) {
    Created();
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 7);
    data.Write("stars.xml", StarsXmlText({3, 3, 3}));
    auto buttons = Buttons(2);
    StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 3);
    EXPECT_EQ(FullStars(buttons[1]), 3);
    // The third entry is counted and logged, then the read stops before the total is written.
    EXPECT_EQ(Lines("Total number of stars gained: ").size(), 3u);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 7);
    EXPECT_EQ(Lines("Stars not read: ").size(), 1u);
    EXPECT_THAT(achievements->reported, IsEmpty());
}

struct ReadFault {
    const char* name;
    std::string content;
    int read;        // the stars the read still finds
    bool keptAside;  // the file was damaged and is kept as stars.xml.corrupt-1
};

class StarsXMLFaultTest : public StarsXMLTest, public ::testing::WithParamInterface<ReadFault> {};

// A damaged record is never a reason to stop counting: it is kept aside, mended with what it
// still held, and read. The total it had before stays (the chapters it opened stay open) until
// the mended record counts more; a stray count is no damage and reads as it is.
TEST_P(StarsXMLFaultTest, DamagedFileIsKeptAsideMendedAndRead) {
    const ReadFault& c = GetParam();
    const bool missing = std::string(c.name) == "missing";
    Created();
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 7);
    if (!missing) data.Write("stars.xml", c.content);
    auto buttons = Buttons(45);
    StartReader(buttons);
    const int total = c.keptAside || missing ? 7 : c.read;
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), total);
    EXPECT_EQ(Lines("Total number of stars gained: ").size(), 45u);
    EXPECT_EQ(Lines("Total number of stars gained: ").back(),
              "Total number of stars gained: " + std::to_string(c.read));
    EXPECT_TRUE(Lines("Stars not read: ").empty());
    EXPECT_EQ(FullStars(buttons[0]), std::min(c.read, 2));
    EXPECT_EQ(StarsColumn(data / "stars.xml").size(), 45u);
    if (c.keptAside) {
        EXPECT_EQ(ReadText(data / "stars.xml.corrupt-1"), c.content);
    } else {
        EXPECT_FALSE(std::filesystem::exists(data / "stars.xml.corrupt-1"));
    }
}

std::string WithEntry2(const std::string& stars) {
    std::string s = StarsXmlText({2, 0});
    const std::string from = "<number>2</number><stars>0</stars>";
    return s.replace(s.find(from), from.size(), "<number>2</number><stars>" + stars + "</stars>");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StarsXMLFaultTest,
    ::testing::Values(ReadFault{"missing", "", 0, false}, ReadFault{"empty", "", 0, true},
                      ReadFault{"truncated", StarsXmlText({2}).substr(0, 300), 2, true},
                      ReadFault{"garbage", "\x01\x02 binary", 0, true},
                      ReadFault{"stars_not_integer", WithEntry2("two"), 2, true},
                      ReadFault{"stars_too_big_for_an_int", WithEntry2("99999999999"), 2, true},
                      ReadFault{"few_entries", StarsXmlText({2, 1}, false), 3, true},
                      // A stray count is no damage: it reads as the nearest valid one.
                      ReadFault{"stars_above_three", WithEntry2("7"), 5, false},
                      ReadFault{"stars_below_zero", WithEntry2("-1"), 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The total a lost record had survives the starts after the repair, while the record made
// again holds fewer stars, and gives way once the record counts more.
TEST_F(StarsXMLTest, TotalKeptOverALostRecordUntilTheRecordCountsMore) {
    Created();
    prefs.SetInt(PrefKeys::TotalNumberOfStars, 80);
    auto buttons = Buttons(45);
    StartReader(buttons);  // no stars.xml: made again with no star
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 80);
    StartReader(buttons);  // the record is sound now, and counts 0
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 80);

    std::vector<int> stars(45, 0);
    for (int i = 0; i < 81; ++i) ++stars[size_t(i % 45)];
    data.Write("stars.xml", StarsXmlText(stars));
    StartReader(buttons);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 81);
    // From then on the record alone decides, as after the debug action.
    data.Write("stars.xml", StarsXmlText({1}));
    StartReader(buttons);
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), 1);
}

TEST_F(StarsXMLTest, StarRowWithFewerImagesThanTheCountStopsTheRead) {
    Created();
    data.Write("stars.xml", StarsXmlText({3}));
    auto buttons = Buttons(45);
    world->Destroy(buttons[0]->GetEntity().FindChild("StarsContainer")->Child(2));
    Frames(1);
    StartReader(buttons);
    EXPECT_EQ(FullStars(buttons[0]), 0);
    EXPECT_EQ(Lines("Stars not read: ").size(), 1u);
}

struct Cascade {
    int total;
    size_t reports;
};

class StarsXMLCascadeTest : public StarsXMLTest, public ::testing::WithParamInterface<Cascade> {};

TEST_P(StarsXMLCascadeTest, StarAchievementsCascadeStopsAtTheFirstThresholdNotMet) {
    const Cascade c = GetParam();
    Created();
    std::vector<int> stars(45, 0);
    for (int i = 0; i < c.total; ++i) ++stars[size_t(i % 45)];
    data.Write("stars.xml", StarsXmlText(stars));
    StartReader(Buttons(45));
    ASSERT_EQ(prefs.GetInt(PrefKeys::TotalNumberOfStars, 0), c.total);
    const std::vector<std::string> all = {
        std::string(AchievementIds::achievement_achievement_junior_collector),
        std::string(AchievementIds::achievement_achievement_medior_collector),
        std::string(AchievementIds::achievement_achievement_senior_collector),
        std::string(AchievementIds::achievement_achievement_silver_collector),
        std::string(AchievementIds::achievement_achievement_gold_collector)};
    const std::vector<std::string> lines = {"Stars Achievement: 9 ", "Stars Achievement: 15 ",
                                            "Stars Achievement: 30 ", "Stars Achievement: 50 ",
                                            "Stars Achievement: 120 "};
    EXPECT_EQ(achievements->reported,
              std::vector<std::string>(all.begin(), all.begin() + long(c.reports)));
    EXPECT_EQ(Lines("Stars Achievement: "),
              std::vector<std::string>(lines.begin(), lines.begin() + long(c.reports)));
}

INSTANTIATE_TEST_SUITE_P(Totals, StarsXMLCascadeTest,
                         ::testing::Values(Cascade{8, 0}, Cascade{9, 1}, Cascade{35, 3},
                                           Cascade{119, 4}, Cascade{120, 5}, Cascade{135, 5}),
                         [](const ::testing::TestParamInfo<Cascade>& info) {
                             return "Total" + std::to_string(info.param.total);
                         });

}  // namespace
}  // namespace brasvel::test
