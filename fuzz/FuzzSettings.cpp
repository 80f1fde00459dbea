// The deployment settings files as the start-up finds them: the first byte picks the file, the
// rest is its content. Any bytes must load without a crash, with exactly one verdict in the
// log ("ok" or at least one problem line), and an "ok" file must have given values that pass
// their own checks. The same bytes also go through the shared reader in the mode that drops
// deep parts, whose result must copy without overflowing the stack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/AchievementIds.h"
#include "frame/DeploymentSettings.h"
#include "fuzz/FuzzSupport.h"
#include "platform/core/Log.h"
#include "platform/io/JsonDocument.h"
#include "platform/services/Attribution.h"
#include "services/AdSettings.h"

using namespace brasvel;

namespace {

const char* const kFiles[] = {"config/store.json", "config/attribution.json", "config/social.json",
                              "config/game_services.json", "config/ads.json"};

void CheckOkMeansUsable(size_t which, const std::filesystem::path& root, Logger& log) {
    const std::string file = kFiles[which];
    bool ok = false;
    if (which <= 2) {
        const auto s = DeploymentSettings::Load(root, log);
        ok = log.Contains("Settings " + file + ": ok");
        if (ok && which == 0)
            fuzz::Check(DeploymentSettings::IsHostName(s->StoreSettings().storeHost) &&
                            DeploymentSettings::IsHostName(s->StoreSettings().policyHost) &&
                            DeploymentSettings::IsApplicationId(s->StoreSettings().appId),
                        "store settings ok but not usable");
        if (ok && which == 1)
            fuzz::Check(Attribution::IsWellFormedKey(s->AttributionKey()),
                        "attribution settings ok but not usable");
        if (ok && which == 2)
            fuzz::Check(!s->SocialAppId().empty(), "social settings ok but empty");
    } else if (which == 3) {
        const auto ids = AchievementIds::Load(root, log);
        ok = log.Contains("Settings " + file + ": ok");
        if (ok)
            for (std::string_view key : AchievementIds::kAll)
                fuzz::Check(ids->Identifier(key) != key, "achievement ids ok but one is missing");
    } else {
        const auto ads = AdSettings::Load(root, log);
        ok = log.Contains("Settings " + file + ": ok");
        if (ok) fuzz::Check(ads->videosUsable && ads->mediationUsable, "ads ok but not usable");
    }
    size_t lines = 0;
    for (const std::string& line : log.Captured())
        lines += line.starts_with("Settings " + file + ": ");
    fuzz::Check(lines >= 1, "a settings file left no line in the log");
    fuzz::Check(!ok || lines == 1, "a settings file said ok and named a problem");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t which = data[0] % std::size(kFiles);
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto root = fuzz::FreshDir("settings");
    std::filesystem::create_directories(root / "config");
    fuzz::WriteOrFail(root / kFiles[which], bytes);

    Logger log;
    log.SetEchoToStderr(false);
    log.StartCapture();
    CheckOkMeansUsable(which, root, log);

    std::string error;
    const JsonDocument::Format dropping{1, 1 << 20, 2, true};
    if (const auto doc = JsonDocument::Parse(bytes, "fuzz.json", dropping, error)) {
        const nlohmann::json copy = doc->Root();
        fuzz::Check(!copy.dump().empty(), "a parsed document prints as nothing");
    }
    return 0;
}
