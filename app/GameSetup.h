// The game's set-up: every component and behaviour class that scene files may name, and the
// game's own systems in a started host.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "frame/AchievementIds.h"
#include "frame/DeploymentSettings.h"
#include "platform/scene/ClassTable.h"
#include "services/AdSettings.h"

namespace brasvel {

class Host;
class Logger;

// Each game folder registers its own classes (frame/FrameClasses.h, ...), in layer order.
void RegisterGameTypes(TypeRegistry& types);

// Every deployment settings file under assets/config/, each read into the object the program
// keeps it in. A file that cannot be used leaves its object with its defaults (what needs it
// stays off).
struct StartUpSettings {
    std::unique_ptr<AchievementIds> ids = std::make_unique<AchievementIds>();
    std::unique_ptr<DeploymentSettings> deployment = std::make_unique<DeploymentSettings>();
    std::unique_ptr<AdSettings> ads = std::make_unique<AdSettings>();

    // The files in the order start-up reads them, each with its reader and its destination.
    std::vector<SettingsSource> Sources();
};
// Reads them all through SettingsFile::ReadAll: one "ok" or problem line per file.
StartUpSettings ReadStartUpSettings(const std::filesystem::path& assetsRoot, Logger& log);

// Reads the settings and adds the achievement identifiers, the deployment and ad settings and
// the local outside-service clients (game services, social network, analytics, attribution,
// rewarded videos, mediation) to a host's World. Call after Host::Init and before the first
// frame.
void InstallGameServices(Host& host);

}  // namespace brasvel
