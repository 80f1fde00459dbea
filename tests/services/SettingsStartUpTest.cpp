// Every deployment settings file goes through the same start-up path: a file that is too large,
// not a regular file or of another version is refused at once with one line naming it, and
// the shipped files each say "ok", the line the release check reads.
#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <string>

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
            std::filesystem::copy(assets / "config", copy / "config");
            d.apply(copy / c.file);
            log.ClearCaptured();
            c.load(copy.Path(), log);
            EXPECT_THAT(LinesAbout(c.file),
                        ::testing::ElementsAre("Settings " + std::string(c.file) + ": " + d.reason +
                                               c.off));
        }
    }
}

}  // namespace
}  // namespace brasvel::test
