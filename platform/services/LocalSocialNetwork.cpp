#include "platform/services/LocalSocialNetwork.h"

#include "platform/core/Log.h"

namespace brasvel {

LocalSocialNetwork::LocalSocialNetwork(Options options, Logger& log)
    : options_(std::move(options)), log_(log) {}

LocalSocialNetwork::~LocalSocialNetwork() = default;

void LocalSocialNetwork::Later(std::function<void()> fn) {
    if (!options_.onWorker) {
        queue_.Post(std::move(fn));
        return;
    }
    workers_.After(options_.delay,
                   [this, fn = std::move(fn)]() mutable { queue_.Post(std::move(fn)); });
}

void LocalSocialNetwork::Init(InitHandler onInit, HideHandler onHide) {
    ++initRequests_;
    onHide_ = std::move(onHide);
    // The state changes on the main thread, when the result is delivered.
    Later([this, onInit = std::move(onInit)] {
        initialized_ = true;
        if (onInit) onInit();
    });
}

void LocalSocialNetwork::ActivateApp() {
    if (initialized_) ++activations_;
}

void LocalSocialNetwork::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                  LoginHandler done) {
    Later([this, permissions, done = std::move(done)] {
        SocialLoginResult result;
        if (!initialized_) {
            result.error = "not initialised";
        } else {
            token_ = SocialAccessToken{options_.userId, permissions};
        }
        if (done) done(result);
    });
}

void LocalSocialNetwork::LogOut() {
    token_.reset();
}

void LocalSocialNetwork::AppRequest(const SocialAppRequest& request) {
    if (!initialized_ || showingRequest_) return;
    request_ = request;
    showingRequest_ = true;
    if (onHide_) queue_.Post([hide = onHide_] { hide(false); });
}

void LocalSocialNetwork::CloseRequestScreen(bool send) {
    if (!showingRequest_) return;
    showingRequest_ = false;
    if (send) ++sentRequests_;
    log_.Write(send ? "Social: app request sent" : "Social: app request cancelled");
    if (onHide_) queue_.Post([hide = onHide_] { hide(true); });
}

void LocalSocialNetwork::WaitForBackgroundWork() {
    workers_.JoinAll();
}

}  // namespace brasvel
