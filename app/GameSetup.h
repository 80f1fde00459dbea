// The game's set-up: every component and behaviour class that scene files may name, and the
// game's own systems in a started host.
#pragma once

#include "platform/scene/ClassTable.h"

namespace brasvel {

class Host;

// Each game folder registers its own classes (frame/FrameClasses.h, ...), in layer order.
void RegisterGameTypes(TypeRegistry& types);

// Adds the achievement identifiers (from the deployment configuration) and the local game
// service to a host's World. Call after Host::Init and before the first frame.
void InstallGameServices(Host& host);
// The ad settings (assets/config/ads.json), our local rewarded-video service and the local
// mediation service (part of InstallGameServices).
void InstallAdServices(Host& host);

}  // namespace brasvel
