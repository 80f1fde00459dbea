// The star record file: the initial record, loads that tolerate layout and a byte-order mark,
// the faults a load or an entry reports, and the crash-safe save.
#include <gmock/gmock.h>

#include <chrono>

#include "level/StarsFile.h"
#include "tests/TestNames.h"
#include "tests/TestSupport.h"
#include "tests/level/StarsTestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::HasSubstr;

class StarsFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Path() const { return dir / "stars.xml"; }
    TempDir dir;
    StarsFile file;
    std::string error;
};

TEST_F(StarsFileTest, InitialRecordHoldsFortyFiveZeroEntriesWithUtf8Declaration) {
    file.MakeInitial();
    ASSERT_TRUE(file.Save(Path(), error)) << error;
    const std::string text = ReadText(Path());
    EXPECT_EQ(text.rfind(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0), 0u) << text;
    EXPECT_EQ(text.find("\xEF\xBB\xBF"), std::string::npos);

    StarsFile back;
    ASSERT_TRUE(back.Load(Path(), error)) << error;
    ASSERT_EQ(back.EntryCount(), 45u);
    for (size_t i = 0; i < 45; ++i) {
        int number = -1, stars = -1;
        ASSERT_TRUE(back.ReadNumber(i, number, error)) << error;
        ASSERT_TRUE(back.ReadStars(i, stars, error)) << error;
        EXPECT_EQ(number, int(i) + 1);
        EXPECT_EQ(stars, 0);
    }
    EXPECT_EQ(StarsColumn(Path()), std::vector<std::string>(45, "0"));
}

TEST_F(StarsFileTest, LoadIgnoresLayoutWhitespaceAndByteOrderMark) {
    dir.Write("stars.xml",
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<levels>\n  <level>\n"
              "    <number>1</number>\n    <stars>2</stars>\n  </level>\n</levels>\n");
    ASSERT_TRUE(file.Load(Path(), error)) << error;
    ASSERT_EQ(file.EntryCount(), 1u);
    int number = 0, stars = 0;
    ASSERT_TRUE(file.ReadNumber(0, number, error)) << error;
    ASSERT_TRUE(file.ReadStars(0, stars, error)) << error;
    EXPECT_EQ(number, 1);
    EXPECT_EQ(stars, 2);
}

TEST_F(StarsFileTest, EntriesAreLevelElementsUnderALevelsElementOnly) {
    dir.Write("stars.xml",
              "<root><levels><level><number>1</number><stars>1</stars></level></levels>"
              "<other><level><number>2</number><stars>3</stars></level></other></root>");
    ASSERT_TRUE(file.Load(Path(), error)) << error;
    EXPECT_EQ(file.EntryCount(), 1u);
}

struct BadFile {
    const char* name;
    std::string content;  // empty name of content: no file at all
    const char* reason;
};

class StarsFileLoadFaultTest : public StarsFileTest,
                               public ::testing::WithParamInterface<BadFile> {};

TEST_P(StarsFileLoadFaultTest, LoadFailsWithAReasonAndLeavesNoEntries) {
    const BadFile& c = GetParam();
    if (std::string(c.name) != "missing") dir.Write("stars.xml", c.content);
    EXPECT_FALSE(file.Load(Path(), error));
    EXPECT_THAT(error, HasSubstr(c.reason));
    EXPECT_EQ(file.EntryCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, StarsFileLoadFaultTest,
    ::testing::Values(BadFile{"missing", "", "missing"}, BadFile{"empty", "", "malformed"},
                      BadFile{"truncated", StarsXmlText({1, 2}).substr(0, 200), "malformed"},
                      BadFile{"garbage", "not xml at all", "malformed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StarsFileTest, UnreadableFileIsToldApartFromAMissingOne) {
    std::filesystem::create_directories(Path());  // a folder where the file should be
    EXPECT_FALSE(file.Load(Path(), error));
    EXPECT_THAT(error, HasSubstr("unreadable"));
}

TEST_F(StarsFileTest, NoDataFolderFailsLoadAndSave) {
    EXPECT_TRUE(StarsFile::PathIn({}).empty());
    EXPECT_FALSE(file.Load(StarsFile::PathIn({}), error));
    file.MakeInitial();
    EXPECT_FALSE(file.Save(StarsFile::PathIn({}), error));
    EXPECT_EQ(StarsFile::PathIn(dir.Path()), dir.Path() / "stars.xml");
}

struct EntryText {
    const char* number;
    const char* stars;
    bool numberOk;
    bool starsOk;
    int starsValue;
};

class StarsFileEntryTest : public StarsFileTest, public ::testing::WithParamInterface<EntryText> {};

TEST_P(StarsFileEntryTest, EntryTextMustBeADecimalIntegerAndStarsReadAsZeroToThree) {
    const EntryText& c = GetParam();
    dir.Write("stars.xml", std::string("<levels><level><number>") + c.number + "</number><stars>" +
                               c.stars + "</stars></level></levels>");
    ASSERT_TRUE(file.Load(Path(), error)) << error;
    int number = 0, stars = -7;
    EXPECT_EQ(file.ReadNumber(0, number, error), c.numberOk) << c.number;
    EXPECT_EQ(file.ReadStars(0, stars, error), c.starsOk) << c.stars;
    if (c.starsOk) {
        EXPECT_EQ(stars, c.starsValue);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, StarsFileEntryTest,
    ::testing::Values(EntryText{"1", "2", true, true, 2}, EntryText{" 12 ", "\n3\t", true, true, 3},
                      EntryText{"+7", "+0", true, true, 0}, EntryText{"", "", false, false, 0},
                      EntryText{"one", "two", false, false, 0},
                      EntryText{"1.0", "2.5", false, false, 0},
                      EntryText{"1x", "0x1", false, false, 0},
                      EntryText{"+-1", "-1", false, true, 0},
                      EntryText{"99999999999", "4", false, true, 3},
                      EntryText{"<![CDATA[5]]>", "<b>1</b>", true, true, 1}),
    [](const ::testing::TestParamInfo<EntryText>& info) {
        return "Case" + std::to_string(info.index) + "_" + NamePart(info.param.number);
    });

TEST_F(StarsFileTest, OpenLeavesASoundFileAsItIsAndMendsWhatIsNot) {
    std::vector<std::string> notes;
    dir.Write("stars.xml", StarsXmlText({3, 1}));
    ASSERT_TRUE(file.Open(Path(), true, notes));
    EXPECT_THAT(notes, ::testing::IsEmpty());
    EXPECT_EQ(ReadText(Path()), StarsXmlText({3, 1}));

    // A folder where the file should be: kept aside as it is, and a sound file made.
    std::filesystem::remove(Path());
    std::filesystem::create_directories(Path() / "inside");
    ASSERT_TRUE(file.Open(Path(), true, notes));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "stars.xml.corrupt-1" / "inside"));
    EXPECT_EQ(StarsColumn(Path()).size(), 45u);

    // Not allowed to write (another copy owns the folder): mended in memory only.
    dir.Write("stars.xml", "<levels><level><number>1</number><stars>2</stars>");
    StarsFile readOnly;
    ASSERT_TRUE(readOnly.Open(Path(), false, notes));
    int stars = 0;
    ASSERT_TRUE(readOnly.ReadStars(0, stars, error));
    EXPECT_EQ(stars, 2);
    EXPECT_EQ(ReadText(Path()), "<levels><level><number>1</number><stars>2</stars>");
    EXPECT_FALSE(std::filesystem::exists(dir / "stars.xml.corrupt-2"));
}

TEST_F(StarsFileTest, EntryWithoutItsElementsIsAFault) {
    dir.Write("stars.xml", "<levels><level/><level><number>2</number></level></levels>");
    ASSERT_TRUE(file.Load(Path(), error)) << error;
    int v = 0;
    EXPECT_FALSE(file.ReadNumber(0, v, error));
    EXPECT_THAT(error, HasSubstr("no number"));
    EXPECT_TRUE(file.ReadNumber(1, v, error));
    EXPECT_FALSE(file.ReadStars(1, v, error));
    EXPECT_THAT(error, HasSubstr("no stars"));
    EXPECT_FALSE(file.WriteStars(1, 3));
    EXPECT_FALSE(file.ReadStars(5, v, error));  // past the entries
}

TEST_F(StarsFileTest, WriteStarsReplacesTheWholeContentAndSaveKeepsTheOtherEntries) {
    dir.Write("stars.xml", StarsXmlText({1, 2, 3}));
    ASSERT_TRUE(file.Load(Path(), error));
    // Stars stored as nested markup are replaced by plain text.
    ASSERT_TRUE(file.WriteStars(1, 3));
    ASSERT_TRUE(file.Save(Path(), error)) << error;
    std::vector<std::string> expected(45, "0");
    expected[0] = "1";
    expected[1] = "3";
    expected[2] = "3";
    EXPECT_EQ(StarsColumn(Path()), expected);
}

TEST_F(StarsFileTest, SavedFileWithoutDeclarationGetsTheUtf8One) {
    dir.Write("stars.xml", "<levels><level><number>1</number><stars>0</stars></level></levels>");
    ASSERT_TRUE(file.Load(Path(), error));
    ASSERT_TRUE(file.Save(Path(), error)) << error;
    EXPECT_EQ(ReadText(Path()).rfind(R"(<?xml version="1.0" encoding="UTF-8"?>)", 0), 0u);
}

TEST_F(StarsFileTest, SaveIntoAFolderThatCannotExistFails) {
    dir.Write("plain-file", "x");
    file.MakeInitial();
    EXPECT_FALSE(file.Save(dir.Path() / "plain-file" / "stars.xml", error));
    EXPECT_THAT(error, HasSubstr("not saved"));
}

// Nesting within the size limit: a recursive reader overflows the stack on these. Both are
// damage like any other, the level before the deep part keeps its stars.
TEST_F(StarsFileTest, DeeplyNestedFileIsMendedLikeAnyDamagedOne) {
    std::string deep, closed;
    for (int i = 0; i < 250000; ++i) deep += "<a>";
    for (int i = 0; i < 140000; ++i) closed += "<a>";
    for (int i = 0; i < 140000; ++i) closed += "</a>";
    const std::string head =
        "<levels><level><number>1</number><stars>2</stars></level>"
        "<level><number>2</number><stars>";
    for (const std::string& content :
         {head + deep, head + closed + "</stars></level></levels>", "<levels>" + deep}) {
        ASSERT_LE(content.size(), StarsFile::kMaxFileBytes);
        dir.Write("stars.xml", content);
        std::vector<std::string> notes;
        StarsFile mended;
        ASSERT_TRUE(mended.Open(Path(), true, notes));
        EXPECT_THAT(notes, ::testing::ElementsAre(HasSubstr("Stars file damaged")));
        std::vector<std::string> expected(45, "0");
        if (content.rfind(head, 0) == 0) expected[0] = "2";
        EXPECT_EQ(StarsColumn(Path()), expected);
    }
}

// A repair copies the damaged file aside and only then replaces it, so a kill at any moment
// leaves a file to read. A repair cut short between the two finds the same damage again and
// does not copy it twice; a record found missing beside a copy (left by an earlier version that
// moved the file first) is made again with that copy's stars.
TEST_F(StarsFileTest, RepairKeepsOneCopyAsideAndAMissingRecordTakesTheNewestCopysStars) {
    const std::string torn = StarsXmlText({3, 2}).substr(0, 250);
    dir.Write("stars.xml", torn);
    dir.Write("stars.xml.corrupt-1", torn);  // the copy of a repair killed before its replace
    std::vector<std::string> notes;
    ASSERT_TRUE(file.Open(Path(), true, notes));
    EXPECT_FALSE(std::filesystem::exists(dir / "stars.xml.corrupt-2"));
    EXPECT_THAT(notes, ::testing::ElementsAre(HasSubstr("kept aside as stars.xml.corrupt-1")));
    EXPECT_EQ(StarsColumn(Path()).at(1), "2");

    // Missing, with two copies aside: the newer one counts, whatever its number.
    std::filesystem::remove(Path());
    dir.Write("stars.xml.corrupt-2", StarsXmlText({1}).substr(0, 120));
    std::filesystem::last_write_time(
        dir / "stars.xml.corrupt-2",
        std::filesystem::last_write_time(dir / "stars.xml.corrupt-1") - std::chrono::hours(1));
    notes.clear();
    StarsFile again;
    ASSERT_TRUE(again.Open(Path(), true, notes));
    EXPECT_THAT(notes, ::testing::ElementsAre("Stars file missing, made again with 5 stars from "
                                              "stars.xml.corrupt-1"));
    std::vector<std::string> expected(45, "0");
    expected[0] = "3";
    expected[1] = "2";
    EXPECT_EQ(StarsColumn(Path()), expected);
    EXPECT_EQ(ReadText(dir / "stars.xml.corrupt-1"), torn);  // copies stay as they are
}

}  // namespace
}  // namespace brasvel::test
