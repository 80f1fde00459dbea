// The social-network SDK as the game reaches it: initialisation, app activation, log-in with
// read permissions, the current access token, log-out and friend invitations. A System of the
// World; every handler runs later on the main thread, during a frame, never inside the call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brasvel {

struct SocialAccessToken {
    std::string userId;  // personal data: never written to the log
    std::vector<std::string> permissions;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // empty on success
};

struct SocialAppRequest {
    std::string message;
    std::string data;
    std::string title;
};

class SocialNetwork {
  public:
    virtual ~SocialNetwork() = default;
    using InitHandler = std::function<void()>;
    // true: the game is shown again; false: an SDK screen covers it.
    using HideHandler = std::function<void(bool isGameShown)>;
    using LoginHandler = std::function<void(const SocialLoginResult&)>;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitHandler onInit, HideHandler onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginHandler done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    virtual void LogOut() = 0;
    // Lets the player pick friends on the SDK's own screen; no recipients, filters or limit.
    virtual void AppRequest(const SocialAppRequest& request) = 0;

    // The SDK's own screen (the friend picker), for a host that draws none: the game shows a
    // panel of its own while it is open and closes it through these.
    virtual bool IsShowingRequestScreen() const = 0;
    virtual const SocialAppRequest& ShownRequest() const = 0;
    // Sends (true) or cancels (false) the shown request and gives the game back.
    virtual void CloseRequestScreen(bool send) = 0;
};

}  // namespace brasvel
