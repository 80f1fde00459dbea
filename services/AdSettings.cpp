#include "services/AdSettings.h"

#include <algorithm>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/World.h"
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
        log.Write(name + ": cannot read (" + readError.message() + "); rewarded videos are off");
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
    if (!error.empty()) {
        log.Write(source + ": " + error + "; rewarded videos are off");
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
    const bool appOk = IsIdentifier(settings->appId);
    const bool unitOk = IsIdentifier(settings->rewardedAdUnitId);
    if (!appOk) log.Write(source + ": appId is not a 38-character identifier");
    if (!unitOk) log.Write(source + ": rewardedAdUnitId is not a 38-character identifier");
    settings->videosUsable = appOk && unitOk;
    if (!settings->videosUsable) log.Write(source + ": rewarded videos are off");
    settings->mediationUsable = LocalAdMediation::IsAppKey(settings->mediationAppKey);
    if (!settings->mediationUsable)
        log.Write(source + ": mediationAppKey is not 8 hexadecimal characters; mediation is off");

    if (auto local = j->find("localService"); local != j->end() && local->is_object()) {
        LocalRewardedAds::Options& o = settings->local;
        auto number = [&](const char* key, float& out, float lo, float hi) {
            auto it = local->find(key);
            if (it == local->end()) return;
            if (!it->is_number() || it->get<double>() < lo || it->get<double>() > hi) {
                log.Write(source + ": localService." + key + " out of range, default kept");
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
    return settings;
}

}  // namespace brasvel
