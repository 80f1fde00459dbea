// The social network's wrapper: starts the SDK and reports an app activation, and serves the
// log-in, log-out and invite-friends buttons. While an SDK screen covers the game, time stands
// still. The SDK's handlers arrive on the main thread (SocialNetwork) and reach this behaviour
// by a reference that goes stale with it, so a handler for a scene already left does nothing.
// The log never carries the user's identifier: only whether they are logged in, and the
// permissions they granted.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/ClassTable.h"
#include "platform/scene/Refs.h"
#include "platform/services/SocialNetwork.h"

namespace brasvel {

class SocialManager : public Behaviour {
  public:
    EntityRef LoginButton;   // shown while logged out
    EntityRef LogoutButton;  // shown while logged in

    static void Describe(ClassTable<SocialManager>& t) {
        t.Field<&SocialManager::LoginButton>()
            .Field<&SocialManager::LogoutButton>()
            .Method<&SocialManager::SocialLogin>()
            .Method<&SocialManager::SocialLogout>()
            .Method<&SocialManager::SocialAppRequest>();
    }

    void OnCreate() override;
    void OnFrame() override;

    void SocialLogin();
    void SocialLogout();
    void SocialAppRequest();

    void InitCallback();
    void AuthCallback(const SocialLoginResult& result);
    // true: the game is shown again (time runs); false: hidden (time stops).
    static void OnHideGame(World& world, bool isGameShown);

  private:
    SocialNetwork* Sdk() const;
};

}  // namespace brasvel
