#include "services/AdSettings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/io/SettingsFile.h"
#include "platform/scene/World.h"
#include "platform/services/AdMediation.h"

namespace brasvel {

bool AdSettings::IsIdentifier(const std::string& s) {
    return s.size() == kIdentifierLength && std::all_of(s.begin(), s.end(), [](char c) {
               return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f;
           });
}

const AdSettings* AdSettings::Of(const World& world) {
    return world.Context().Find<AdSettings>();
}

namespace {

constexpr std::string_view kUnusable = "off: rewarded videos, mediation";

}  // namespace

void AdSettings::Read(SettingsFile& file) {
    const JsonFields fields = file.Fields();
    // The identifiers themselves are never logged: only which one is wrong.
    auto identifier = [&](const char* key, std::string& out, const char* off) {
        auto value = file.String(
            key, off, [](std::string_view v) { return AdSettings::IsIdentifier(std::string(v)); });
        if (value) out = std::move(*value);
        return value.has_value();
    };
    const bool appOk = identifier("appId", appId, "off: rewarded videos");
    const bool unitOk = identifier("rewardedAdUnitId", rewardedAdUnitId, "off: rewarded videos");
    videosUsable = appOk && unitOk;
    if (auto key = file.String("mediationAppKey", "off: mediation", [](std::string_view v) {
            return AdMediation::IsAppKey(std::string(v));
        })) {
        mediationAppKey = std::move(*key);
        mediationUsable = true;
    }

    std::string problem;
    const auto service = fields.Object("localService", problem);
    if (!service && fields.Find("localService")) file.Report(problem, "defaults kept");
    if (service) {
        VideoServiceOptions& o = local;
        // Tuning of our own service: an absent value keeps its default.
        auto number = [&](const char* key, double low, double high) -> std::optional<double> {
            if (!service->Find(key)) return std::nullopt;
            auto value = service->Number(key, low, high, problem);
            if (!value) file.Report(problem, "default kept");
            return value;
        };
        if (auto v = number("loadSeconds", 0, 60)) o.loadSeconds = static_cast<float>(*v);
        if (auto v = number("videoSeconds", 0.5, 120)) o.videoSeconds = static_cast<float>(*v);
        if (auto v = number("failingLoads", 0, 1000)) o.failingLoads = static_cast<int>(*v);
        if (service->Find("everyLoadFails")) {
            if (auto v = service->Bool("everyLoadFails", problem))
                o.everyLoadFails = *v;
            else
                file.Report(problem, "default kept");
        }
    }
}

SettingsSource AdSettings::Source() {
    return {kConfigFile, std::string(kUnusable), [this](SettingsFile& file) { Read(file); }};
}

std::unique_ptr<AdSettings> AdSettings::Load(const std::filesystem::path& assetsRoot, Logger& log) {
    auto settings = std::make_unique<AdSettings>();
    const SettingsSource source = settings->Source();
    SettingsFile::ReadAll(assetsRoot, {&source, 1}, log);
    return settings;
}

std::unique_ptr<AdSettings> AdSettings::Parse(const std::string& text, const std::string& source,
                                              Logger& log) {
    auto settings = std::make_unique<AdSettings>();
    SettingsFile::Read(SettingsFile::Parse(text, source, kUnusable, log), settings->Source().read);
    return settings;
}

}  // namespace brasvel
