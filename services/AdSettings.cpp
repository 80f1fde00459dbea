#include "services/AdSettings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/services/LocalAdMediation.h"

namespace brasvel {

bool AdSettings::IsIdentifier(const std::string& s) {
    return s.size() == kIdentifierLength && std::all_of(s.begin(), s.end(), [](char c) {
               return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
           });
}

const AdSettings* AdSettings::Of(const World& world) {
    return world.GetSystem<AdSettings>();
}

std::unique_ptr<AdSettings> AdSettings::Load(const std::filesystem::path& assetsRoot, Logger& log) {
    const std::string name(kConfigFile);
    std::error_code readError;
    std::optional<std::string> text = ReadWholeFile(assetsRoot / kConfigFile, &readError);
    if (!text) {
        log.Warn("Settings " + name + ": cannot read (" + readError.message() +
                 "); off: rewarded videos, mediation");
        return std::make_unique<AdSettings>();
    }
    return Parse(*text, name, log);
}

std::unique_ptr<AdSettings> AdSettings::Parse(const std::string& text, const std::string& source,
                                              Logger& log) {
    auto settings = std::make_unique<AdSettings>();
    std::string error;
    std::optional<Json> j = SceneLoader::ParseBounded(text, error);
    if (j && !j->is_object()) error = "not a JSON object";
    if (error.empty()) {
        auto v = j->find("version");
        if (v == j->end() || !v->is_number_integer() || v->get<int>() != kFormatVersion)
            error = "not version " + std::to_string(kFormatVersion);
    }
    const std::string prefix = "Settings " + source + ": ";
    if (!error.empty()) {
        log.Warn(prefix + error + "; off: rewarded videos, mediation");
        return settings;
    }
    auto text_of = [&](const char* key) -> std::string {
        auto it = j->find(key);
        return it != j->end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    settings->appId = text_of("appId");
    settings->rewardedAdUnitId = text_of("rewardedAdUnitId");
    settings->mediationAppKey = text_of("mediationAppKey");
    // The identifiers themselves are never logged: only which one is wrong.
    auto check = [&](const char* key, bool ok, const char* off) {
        if (ok) return true;
        const bool missing = j->find(key) == j->end();
        log.Warn(prefix + "\"" + key + "\" is " + (missing ? "missing" : "malformed") +
                 "; off: " + off);
        return false;
    };
    const bool appOk = check("appId", IsIdentifier(settings->appId), "rewarded videos");
    const bool unitOk =
        check("rewardedAdUnitId", IsIdentifier(settings->rewardedAdUnitId), "rewarded videos");
    settings->videosUsable = appOk && unitOk;
    settings->mediationUsable = check(
        "mediationAppKey", LocalAdMediation::IsAppKey(settings->mediationAppKey), "mediation");

    if (auto local = j->find("localService"); local != j->end() && local->is_object()) {
        LocalRewardedAds::Options& o = settings->local;
        auto number = [&](const char* key, float& out, float lo, float hi) {
            auto it = local->find(key);
            if (it == local->end()) return;
            if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
                log.Warn(prefix + "\"localService." + key + "\" is malformed; default kept");
                return;
            }
            out = it->get<float>();
        };
        number("loadSeconds", o.loadSeconds, 0, 60);
        number("videoSeconds", o.videoSeconds, 0.5f, 120);
        float failing = static_cast<float>(o.failingLoads);
        number("failingLoads", failing, 0, 1000);
        o.failingLoads = static_cast<int>(failing);
        if (auto it = local->find("everyLoadFails"); it != local->end() && it->is_boolean())
            o.everyLoadFails = it->get<bool>();
    }
    if (settings->videosUsable && settings->mediationUsable) log.Write(prefix + "ok");
    return settings;
}

}  // namespace brasvel
