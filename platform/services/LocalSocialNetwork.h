// Our own social network, kept on this machine: initialisation and log-in always succeed for the
// local user, and the friend picker is a screen the game draws itself. Initialisation and log-in
// finish on a worker thread after a short delay, as a networked SDK would; every handler reaches
// the main thread through the callback queue that LateFrame empties.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/System.h"
#include "platform/services/CallbackQueue.h"
#include "platform/services/DelayedWorkers.h"
#include "platform/services/SocialNetwork.h"

namespace brasvel {

class Logger;

class LocalSocialNetwork final : public SocialNetwork, public System {
  public:
    struct Options {
        std::string userId = "local-user";
        std::chrono::milliseconds delay{150};
        // False: results come at the next LateFrame without a worker thread (headless runs).
        bool onWorker = true;
    };

    LocalSocialNetwork(Options options, Logger& log);
    ~LocalSocialNetwork() override;
    LocalSocialNetwork(const LocalSocialNetwork&) = delete;
    LocalSocialNetwork& operator=(const LocalSocialNetwork&) = delete;

    bool IsInitialized() const override { return initialized_; }
    void Init(InitHandler onInit, HideHandler onHide) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginHandler done) override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }
    void LogOut() override;
    void AppRequest(const SocialAppRequest& request) override;
    bool IsShowingRequestScreen() const override { return showingRequest_; }
    const SocialAppRequest& ShownRequest() const override { return request_; }
    void CloseRequestScreen(bool send) override;

    void LateFrame(World&) override { queue_.Pump(log_, "Social"); }

    int Activations() const { return activations_; }
    int InitRequests() const { return initRequests_; }
    int SentRequests() const { return sentRequests_; }
    // Blocks until every worker has posted its result (tests; no clock involved).
    void WaitForBackgroundWork();

  private:
    // Runs `fn` on the main thread later: after the delay from a worker, or at the next pump.
    void Later(std::function<void()> fn);

    Options options_;
    Logger& log_;
    bool initialized_ = false;
    bool showingRequest_ = false;
    int activations_ = 0, initRequests_ = 0, sentRequests_ = 0;
    std::optional<SocialAccessToken> token_;
    HideHandler onHide_;
    SocialAppRequest request_;
    CallbackQueue queue_;
    DelayedWorkers workers_;  // last: stopped and joined before the rest dies
};

}  // namespace brasvel
