// Every deployment settings file goes through the same start-up path: a file that is too large,
// not a regular file or of another version is refused at once with one line naming it, and
// the shipped files each say "ok", the line the release check reads.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>

#include "app/GameSetup.h"
#include "frame/AchievementIds.h"
#include "frame/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "services/AdSettings.h"
#include "tests/TestSupport.h"
#include "tests/platform/io/FileDamage.h"

namespace brasvel::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

struct SettingsFileCase {
    const char* file;
    const char* off;  // what the log says stays off when the file is unusable
    std::function<void(const std::filesystem::path&, Logger&)> load;
};

const SettingsFileCase kFiles[] = {
    {"config/store.json", "; off: rate button, store links, developer page, privacy policy",
     [](const auto& root, Logger& log) { DeploymentSettings::Load(root, log); }},
    {"config/attribution.json", "; off: attribution",
     [](const auto& root, Logger& log) { DeploymentSettings::Load(root, log); }},
    {"config/social.json", "; off: social network",
     [](const auto& root, Logger& log) { DeploymentSettings::Load(root, log); }},
    {"config/game_services.json", "; achievements are reported by key name",
     [](const auto& root, Logger& log) { AchievementIds::Load(root, log); }},
    {"config/ads.json", "; off: rewarded videos, mediation",
     [](const auto& root, Logger& log) { AdSettings::Load(root, log); }},
};

// The shipped files with one of them replaced by `damage`.
class SettingsStartUpTest : public ::testing::Test {
  protected:
    SettingsStartUpTest() {
        log.SetEchoToStderr(false);
        log.StartCapture();
        std::filesystem::copy(std::filesystem::path(BRASVEL_SOURCE_ASSETS) / "config",
                              assets / "config");
    }
    // Fills `copy` with the shipped files, `file` among them damaged by `apply`, and clears the
    // log.
    void CopyWithDamaged(const TempDir& copy, const char* file,
                         const std::function<void(const std::filesystem::path&)>& apply) {
        std::filesystem::copy(assets / "config", copy / "config");
        apply(copy / file);
        log.ClearCaptured();
    }
    std::vector<std::string> LinesAbout(const char* file) const {
        std::vector<std::string> lines;
        for (const auto& l : log.Captured())
            if (l.starts_with("Settings " + std::string(file) + ": ")) lines.push_back(l);
        return lines;
    }
    TempDir assets;
    Logger log;
};

TEST_F(SettingsStartUpTest, EveryShippedFileSaysOk) {
    for (const SettingsFileCase& c : kFiles) {
        log.ClearCaptured();
        c.load(assets.Path(), log);
        EXPECT_THAT(LinesAbout(c.file),
                    ::testing::ElementsAre("Settings " + std::string(c.file) + ": ok"));
    }
}

TEST_F(SettingsStartUpTest, AnUnusableFileIsRefusedBeforeItIsReadWithOneLine) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
        const char* reason;
    } damages[] = {
        {"huge", GrowTo3GiB, "larger than 65536 bytes"},
        // Valid JSON, padded past the limit.
        {"padded",
         [](const auto& p) {
             std::string text = ReadText(p);
             text.insert(1, std::string(70000, ' '));
             std::ofstream(p, std::ios::binary) << text;
         },
         "larger than 65536 bytes"},
        {"fifo", ReplaceByFifo, "not a regular file"},
        {"device", ReplaceByEndlessDevice, "not a regular file"},
        {"wrapping version", WrapVersion, "needs \"version\": 1"},
    };
    for (const Damage& d : damages) {
        for (const SettingsFileCase& c : kFiles) {
            SCOPED_TRACE(std::string(d.name) + " " + c.file);
            TempDir copy;
            CopyWithDamaged(copy, c.file, d.apply);
            c.load(copy.Path(), log);
            EXPECT_THAT(LinesAbout(c.file),
                        ::testing::ElementsAre("Settings " + std::string(c.file) + ": " + d.reason +
                                               c.off));
        }
    }
}

// What start-up keeps from each file when the file is of no use: the defaults, so that what
// needs it stays off.
struct DefaultsCase {
    const char* file;
    std::function<bool(const StartUpSettings&)> holdsDefaults;
};

const DefaultsCase kDefaults[] = {
    {"config/store.json",
     [](const StartUpSettings& s) {
         const auto& store = s.deployment->StoreSettings();
         return store.appId.empty() && store.storeHost.empty() && store.developerName.empty() &&
                store.policyHost.empty() && !s.deployment->StoreDetailsAddress();
     }},
    {"config/attribution.json",
     [](const StartUpSettings& s) { return s.deployment->AttributionKey().empty(); }},
    {"config/social.json",
     [](const StartUpSettings& s) { return s.deployment->SocialAppId().empty(); }},
    {"config/game_services.json",
     [](const StartUpSettings& s) {
         for (std::string_view key : AchievementIds::kAll)
             if (s.ids->Identifier(key) != key) return false;
         return true;
     }},
    {"config/ads.json",
     [](const StartUpSettings& s) {
         return !s.ads->videosUsable && !s.ads->mediationUsable && s.ads->appId.empty();
     }},
};

// The one start-up path: a bad file of each kind leaves exactly its own lines (each naming the
// file, the field where there is one, and what stays off), its defaults, and every other file
// read and ok.
TEST_F(SettingsStartUpTest, ABadFileOfEachKindGivesItsMessageAndItsDefaultsAndTheRestReadOn) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
        const char* line;  // a pattern for each of the file's lines after "Settings <file>: "
    } damages[] = {
        {"not an object", [](const auto& p) { std::ofstream(p) << "[1, 2]"; },
         "not a JSON object; .+"},
        {"not JSON", [](const auto& p) { std::ofstream(p) << "{\"version\": 1,"; },
         ".*parse error.*; .+"},
        {"too deep",
         [](const auto& p) { std::ofstream(p) << R"({"version": 1, "a": [[[[[[[[1]]]]]]]]})"; },
         "nested deeper than 4 levels; .+"},
        // Right version, every field of the wrong kind: each one is named.
        {"fields malformed",
         [](const auto& p) {
             std::string text = ReadText(p);
             text = std::regex_replace(text, std::regex(R"(: *"[^"]*")"), ": 7");
             text = std::regex_replace(text, std::regex(R"(: *\{)"), ": 7, \"x\": {");
             std::ofstream(p, std::ios::binary) << text;
         },
         "\"[A-Za-z_.]+\" is (malformed|missing); .+"},
    };
    for (const Damage& d : damages) {
        for (const DefaultsCase& c : kDefaults) {
            SCOPED_TRACE(std::string(d.name) + " " + c.file);
            TempDir copy;
            CopyWithDamaged(copy, c.file, d.apply);
            const StartUpSettings settings = ReadStartUpSettings(copy.Path(), log);
            EXPECT_TRUE(c.holdsDefaults(settings));
            const std::vector<std::string> lines = LinesAbout(c.file);
            ASSERT_FALSE(lines.empty());
            const std::regex expected("Settings " + std::string(c.file) + ": (" +
                                      std::string(c.file) + ": )?" + d.line);
            for (const std::string& line : lines)
                EXPECT_TRUE(std::regex_match(line, expected)) << line;
            for (const DefaultsCase& other : kDefaults) {
                if (std::string_view(other.file) == c.file) continue;
                EXPECT_THAT(LinesAbout(other.file),
                            ::testing::ElementsAre("Settings " + std::string(other.file) + ": ok"));
            }
        }
    }
}

TEST_F(SettingsStartUpTest, StartUpReadsEveryShippedFileIntoItsPlace) {
    const StartUpSettings settings = ReadStartUpSettings(assets.Path(), log);
    std::vector<std::string> files;
    for (const auto& l : log.Captured())
        if (l.starts_with("Settings ")) files.push_back(l);
    EXPECT_THAT(files, ::testing::ElementsAre(
                           "Settings config/game_services.json: ok",
                           "Settings config/store.json: ok", "Settings config/attribution.json: ok",
                           "Settings config/social.json: ok", "Settings config/ads.json: ok"));
    for (const DefaultsCase& c : kDefaults) EXPECT_FALSE(c.holdsDefaults(settings)) << c.file;
}

}  // namespace
}  // namespace brasvel::test
