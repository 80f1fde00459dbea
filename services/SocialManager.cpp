#include "services/SocialManager.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Entity.h"
#include "platform/scene/World.h"

namespace brasvel {

SocialNetwork* SocialManager::Sdk() const {
    return GetWorld().Context().Find<SocialNetwork>();
}

void SocialManager::OnCreate() {
    Log().Write("Social: initialising");
    SocialNetwork* sdk = Sdk();
    if (!sdk) {
        Log().Write("Social: no social network in this build");
        return;
    }
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    Log().Write("Social: requesting initialisation");
    World* world = &GetWorld();
    Ref<SocialManager> self(this);
    sdk->Init(
        [self] {
            if (SocialManager* m = self.Get()) m->InitCallback();
        },
        [world](bool shown) { OnHideGame(*world, shown); });
    Log().Write("Social: initialisation requested");
}

void SocialManager::OnFrame() {
    SocialNetwork* sdk = Sdk();
    const bool in = sdk && sdk->IsLoggedIn();
    if (LoginButton) LoginButton->SetActive(!in);
    if (LogoutButton) LogoutButton->SetActive(in);
}

void SocialManager::InitCallback() {
    Log().Write("Social: initialisation callback");
    SocialNetwork* sdk = Sdk();
    if (sdk && sdk->IsInitialized()) {
        sdk->ActivateApp();
        Log().Write("Social: app activated");
    } else {
        Log().Warn("Social: failed to initialise the social SDK");
    }
}

void SocialManager::OnHideGame(World& world, bool isGameShown) {
    world.SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void SocialManager::SocialLogin() {
    Log().Write("Social: logging in");
    SocialNetwork* sdk = Sdk();
    if (!sdk) return;
    Ref<SocialManager> self(this);
    sdk->LogInWithReadPermissions({"public_profile", "email"},
                                  [self](const SocialLoginResult& result) {
                                      if (SocialManager* m = self.Get()) m->AuthCallback(result);
                                  });
}

void SocialManager::AuthCallback(const SocialLoginResult& result) {
    SocialNetwork* sdk = Sdk();
    if (result.cancelled || !result.error.empty() || !sdk || !sdk->IsLoggedIn()) {
        Log().Write("User cancelled LOGIN!");
        return;
    }
    // Who the player is stays with the SDK: logged in, and what they allowed, only.
    Log().Write("Social: logged in");
    if (auto token = sdk->CurrentAccessToken())
        for (const std::string& permission : token->permissions)
            Log().Write("Social permission: " + permission);
}

void SocialManager::SocialLogout() {
    Log().Write("Social: logging out");
    if (SocialNetwork* sdk = Sdk()) sdk->LogOut();
}

void SocialManager::SocialAppRequest() {
    Log().Write("Social: sending an invitation");
    if (SocialNetwork* sdk = Sdk())
        sdk->AppRequest({"Hey! Come and play this awesome game!", "", "Brasvel"});
}

}  // namespace brasvel
