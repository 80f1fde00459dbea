// The shared reader of versioned JSON files: what it refuses before reading, the version check
// that no integer width can fool, the nesting bound in both its modes, and typed fields whose
// every message names the file and the field.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/io/JsonDocument.h"
#include "tests/TestSupport.h"

namespace brasvel::test {
namespace {

using ::testing::ElementsAre;

constexpr JsonDocument::Format kSmall{1, 1000, 3, false};

TEST(JsonDocumentTest, OnlyTheExactVersionIsAccepted) {
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {
        {R"({"version": 1})", true},
        {R"({"version": 4294967297})", false},            // 2^32 + 1, 1 as an int
        {R"({"version": 18446744073709551617})", false},  // beyond 64 bits: a double
        {R"({"version": -4294967295})", false},
        {R"({"version": 1.0})", false},
        {R"({"version": "1"})", false},
        {R"({"version": 2})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto doc = JsonDocument::Parse(c.text, "f.json", kSmall, error);
        EXPECT_EQ(doc.has_value(), c.accepted) << c.text;
        if (!c.accepted) {
            EXPECT_EQ(error, "needs \"version\": 1") << c.text;
        }
    }
}

TEST(JsonDocumentTest, WhatIsNotAnObjectOrNotJsonIsRefusedWithItsReason) {
    struct Case {
        const char* text;
        const char* reason;  // a part of the error
    } cases[] = {
        {"", "parse error"},
        {R"({"version": 1,)", "parse error"},
        {R"([1])", "not a JSON object"},
        {R"("text")", "not a JSON object"},
        {R"({"version": 1, "x": 1e400})", "number overflow"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonDocument::Parse(c.text, "f.json", kSmall, error)) << c.text;
        EXPECT_THAT(error, ::testing::HasSubstr(c.reason)) << c.text;
    }
}

TEST(JsonDocumentTest, OnlyRegularFilesUnderTheLimitAreRead) {
    TempDir dir;
    std::string atLimit = R"({"version": 1})";
    atLimit += std::string(kSmall.maxBytes - atLimit.size(), ' ');
    dir.Write("at-limit.json", atLimit);
    dir.Write("over-limit.json", atLimit + " ");
    // Larger than memory, but sparse: refused on its size before a byte is read.
    dir.Write("huge.json", "");
    std::filesystem::resize_file(dir / "huge.json", uintmax_t{3} << 30);
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    std::filesystem::create_directories(dir / "folder.json");
    struct Case {
        const char* name;
        const char* error;  // empty: read
    } cases[] = {
        {"at-limit.json", ""},
        {"over-limit.json", "larger than 1000 bytes"},
        {"huge.json", "larger than 1000 bytes"},
        {"fifo.json", "not a regular file"},
        {"zero.json", "not a regular file"},
        {"folder.json", "not a regular file"},
        {"missing.json", "cannot read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        std::string error;
        std::error_code readError;
        const auto doc = JsonDocument::Read(dir / c.name, c.name, kSmall, error, &readError);
        EXPECT_EQ(doc.has_value(), *c.error == 0) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        if (doc) {
            EXPECT_EQ(doc->Name(), c.name);
        }
    }
    std::string error;
    std::error_code readError;
    JsonDocument::Read(dir / "missing.json", "m", kSmall, error, &readError);
    EXPECT_EQ(readError, std::errc::no_such_file_or_directory);  // told apart from damage
}

std::string Nested(const std::string& key, int depth) {
    return R"({"version": 1, ")" + key + R"(": )" + std::string(depth, '[') +
           std::string(depth, ']') + "}";
}

TEST(JsonDocumentTest, NestingIsBoundedByRefusingOrByDroppingTheDeepPart) {
    std::string error;
    // Containers may open 3 deep: the top object, then three arrays.
    EXPECT_TRUE(JsonDocument::Parse(Nested("a", 3), "f.json", kSmall, error));
    EXPECT_FALSE(JsonDocument::Parse(Nested("a", 4), "f.json", kSmall, error));
    EXPECT_EQ(error, "nested deeper than 3 levels");
    // Brackets inside a string are text.
    EXPECT_TRUE(
        JsonDocument::Parse(R"({"version": 1, "a": "[[[[[[\"[[[["})", "f.json", kSmall, error));

    JsonDocument::Format dropping{1, 1 << 20, 1, true};
    const std::string text = R"({"version": 1, "values": {"Kept": 2, "Deep": )" +
                             std::string(100000, '[') + std::string(100000, ']') +
                             R"(, "Also": {"x": [1]}}, "other": [[1]]})";
    const auto doc = JsonDocument::Parse(text, "f.json", dropping, error);
    ASSERT_TRUE(doc) << error;
    // Each dropped container is named once, however deep it went.
    EXPECT_THAT(doc->Dropped(), ElementsAre("values/Deep", "values/Also", "other"));
    EXPECT_EQ(doc->Root()["values"]["Kept"], 2);
    const nlohmann::json copy = doc->Root();  // a copy that a deep value would overflow
    EXPECT_EQ(copy["version"], 1);
}

TEST(JsonDocumentTest, EveryFieldProblemNamesTheFileAndTheField) {
    std::string error;
    const auto doc = JsonDocument::Parse(R"({"version": 1, "name": "x", "count": 4294967297,
        "ratio": 0.5, "on": true, "tuning": {"seconds": "soon", "big": 1e300}})",
                                         "config/f.json", kSmall, error);
    ASSERT_TRUE(doc) << error;
    const JsonFields f = doc->Fields();
    std::string problem;
    EXPECT_EQ(f.String("name", problem), "x");
    EXPECT_EQ(f.Number("ratio", 0, 1, problem), 0.5);
    EXPECT_EQ(f.Bool("on", problem), true);
    EXPECT_EQ(f.Integer("count", 0, int64_t{1} << 40, problem), 4294967297);
    ASSERT_TRUE(f.Object("tuning", problem));

    struct Case {
        std::function<bool()> read;  // true when a value came back
        const char* problem;
    } cases[] = {
        {[&] { return f.String("absent", problem).has_value(); },
         R"(config/f.json: "absent" is missing)"},
        {[&] { return f.String("count", problem).has_value(); },
         R"(config/f.json: "count" is malformed)"},
        {[&] {
             return f.String("name", problem, [](std::string_view v) { return v.size() > 3; })
                 .has_value();
         },
         R"(config/f.json: "name" is malformed)"},
        // Out of an int's range but asked for as one: refused, never narrowed.
        {[&] { return f.Integer("count", INT32_MIN, INT32_MAX, problem).has_value(); },
         R"(config/f.json: "count" is malformed)"},
        {[&] { return f.Integer("ratio", 0, 1, problem).has_value(); },
         R"(config/f.json: "ratio" is malformed)"},
        {[&] { return f.Number("ratio", 0.6, 1, problem).has_value(); },
         R"(config/f.json: "ratio" is malformed)"},
        {[&] { return f.Bool("name", problem).has_value(); },
         R"(config/f.json: "name" is malformed)"},
        {[&] { return f.Object("on", problem).has_value(); },
         R"(config/f.json: "on" is malformed)"},
        {[&] { return f.Object("tuning", problem)->Number("seconds", 0, 9, problem).has_value(); },
         R"(config/f.json: "tuning.seconds" is malformed)"},
        {[&] { return f.Object("tuning", problem)->Number("big", 0, 1e6, problem).has_value(); },
         R"(config/f.json: "tuning.big" is malformed)"},
        {[&] { return f.Object("tuning", problem)->Bool("gone", problem).has_value(); },
         R"(config/f.json: "tuning.gone" is missing)"},
    };
    for (const Case& c : cases) {
        problem.clear();
        EXPECT_FALSE(c.read()) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

}  // namespace
}  // namespace brasvel::test
