// The named physics materials file: the shipped one loads, and bad files or entries are
// reported with the file's name instead of crashing or half-loading silently.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsMaterials.h"

namespace brasvel::test {
namespace {

class PhysicsMaterialsTest : public ::testing::Test {
  protected:
    PhysicsMaterialsTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
    }
    Logger log;
    PhysicsMaterials materials{log};
};

TEST_F(PhysicsMaterialsTest, ShippedFileLoadsCleanly) {
    ASSERT_TRUE(materials.Load(std::string(BRASVEL_SOURCE_ASSETS) + "/physics/materials.json"));
    EXPECT_TRUE(log.Captured().empty());
    EXPECT_GE(materials.Count(), 4u);
    EXPECT_TRUE(materials.Has("Default"));
    EXPECT_EQ(materials.Find("Bouncy"), (PhysicsMaterial{0.4f, 0.8f}));
    EXPECT_EQ(materials.Find("Slippery").friction, 0.0f);
}

TEST_F(PhysicsMaterialsTest, UnknownNameLogsAndGivesDefaults) {
    ASSERT_TRUE(materials.LoadText(R"({"version":1,"materials":{"Bouncy":{"bounciness":0.8}}})",
                                   "test.json"));
    EXPECT_EQ(materials.Find("Bouncy"), (PhysicsMaterial{0.4f, 0.8f}));  // friction defaulted
    EXPECT_EQ(materials.Find("Bouncey"), PhysicsMaterial{});
    EXPECT_TRUE(log.Contains("Physics material not found, defaults used: Bouncey"));
    EXPECT_EQ(materials.Find(""), PhysicsMaterial{});
    EXPECT_EQ(log.Captured().size(), 1u);
}

TEST_F(PhysicsMaterialsTest, MalformedFilesAreRefusedAndKeepTheOldTable) {
    ASSERT_TRUE(materials.LoadText(R"({"version":1,"materials":{"A":{}}})", "good.json"));
    const char* bad[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"materials":{}})",
        R"({"version":2,"materials":{}})",
        R"({"version":"1","materials":{}})",
        R"({"version":1})",
        R"({"version":1,"materials":[]})",
        R"({"version":1,"materials":{"A":{}})",
    };
    for (const char* text : bad) {
        log.ClearCaptured();
        EXPECT_FALSE(materials.LoadText(text, "bad.json")) << text;
        ASSERT_EQ(log.Captured().size(), 1u) << text;
        EXPECT_NE(log.Captured()[0].find("bad.json"), std::string::npos);
        EXPECT_TRUE(materials.Has("A"));
    }
    EXPECT_FALSE(materials.Load("/nonexistent/materials.json"));
}

TEST_F(PhysicsMaterialsTest, BadEntriesAreSkippedOneByOne) {
    ASSERT_TRUE(materials.LoadText(R"({"version":1,"materials":{
        "Good": {"friction": 1, "bounciness": 0.5},
        "TooBouncy": {"bounciness": 2},
        "Negative": {"friction": -0.1},
        "Text": {"friction": "high"},
        "NotObject": 3,
        "Typo": {"frction": 0.2}}})",
                                   "m.json"));
    EXPECT_TRUE(materials.Has("Good"));
    EXPECT_TRUE(materials.Has("Typo"));  // loads, with a line about the unknown field
    EXPECT_EQ(materials.Count(), 2u);
    EXPECT_EQ(log.Captured().size(), 5u);
    EXPECT_TRUE(log.Contains("Physics material Typo in m.json: unknown field frction"));
    EXPECT_TRUE(
        log.Contains("Physics material skipped: m.json: \"materials.Negative.friction\" is "
                     "malformed"));
    EXPECT_TRUE(
        log.Contains("Physics material skipped: m.json: \"materials.NotObject\" is "
                     "malformed"));
}

TEST_F(PhysicsMaterialsTest, DeeplyNestedFileDoesNotOverflow) {
    std::string deep = R"({"version":1,"materials":{"A":{"friction":0.1,"x":)";
    deep += std::string(200000, '[') + std::string(200000, ']') + "}}}";
    ASSERT_TRUE(materials.LoadText(deep, "deep.json"));
    EXPECT_EQ(materials.Find("A").friction, 0.1f);
}

}  // namespace
}  // namespace brasvel::test
