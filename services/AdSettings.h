// The deployment settings of the ad services, read once at start-up from
// assets/config/ads.json: the ad network's app identifier and rewarded ad unit, the mediation
// app key, and how our local video service behaves (load time, failures, video length). A
// missing or malformed file, or a bad identifier, is logged and switches rewarded videos off:
// the game then shows its no-video screen, never an ad for someone else's account.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io/SettingsFile.h"
#include "platform/services/VideoServiceOptions.h"

namespace brasvel {

class Logger;
class World;

class AdSettings {
  public:
    static constexpr std::string_view kConfigFile = "config/ads.json";
    static constexpr size_t kIdentifierLength = 38;

    std::string appId;
    std::string rewardedAdUnitId;
    std::string mediationAppKey;
    bool videosUsable = false;     // both ad identifiers are well formed
    bool mediationUsable = false;  // the mediation key is well formed
    VideoServiceOptions local;

    static std::unique_ptr<AdSettings> Load(const std::filesystem::path& assetsRoot, Logger& log);
    // The same checks on text already read; `source` names it in the log lines.
    static std::unique_ptr<AdSettings> Parse(const std::string& text, const std::string& source,
                                             Logger& log);
    // Its file as start-up reads it, read into these settings.
    SettingsSource Source();
    // The world's settings, or none (no settings: no videos).
    static const AdSettings* Of(const World& world);

    // 38 visible characters, no spaces or control characters.
    static bool IsIdentifier(const std::string& s);

  private:
    void Read(SettingsFile& file);
};

}  // namespace brasvel
