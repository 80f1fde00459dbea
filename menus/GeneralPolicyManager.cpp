#include "menus/GeneralPolicyManager.h"

#include <optional>
#include <string>

#include "frame/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/UrlOpener.h"

namespace brasvel {

namespace {

void OpenAddress(World& world, const std::optional<std::string>& address, const char* what) {
    UrlOpener* opener = world.Context().Find<UrlOpener>();
    if (!address || !opener || !opener->Open(*address))
        world.Log().Warn(std::string("Links: the ") + what + " did not open");
}

}  // namespace

void GeneralPolicyManager::OpenPrivacyPolicy() {
    OpenAddress(GetWorld(), DeploymentSettings::Of(GetWorld()).PrivacyPolicyAddress(),
                "privacy policy");
}

void GeneralPolicyManager::OpenStorePage() {
    OpenAddress(GetWorld(), DeploymentSettings::Of(GetWorld()).DeveloperPageAddress(),
                "developer page");
}

}  // namespace brasvel
