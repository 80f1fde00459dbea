#include "platform/services/LocalSocialNetwork.h"

#include <condition_variable>
#include <mutex>

#include "platform/Log.h"

namespace brasvel {

LocalSocialNetwork::LocalSocialNetwork(Options options, Logger& log)
    : options_(std::move(options)), log_(log) {}

LocalSocialNetwork::~LocalSocialNetwork() {
    for (auto& w : workers_) w.request_stop();
    workers_.clear();  // joins
}

void LocalSocialNetwork::Later(std::function<void()> fn) {
    if (!options_.onWorker) {
        queue_.Post(std::move(fn));
        return;
    }
    workers_.emplace_back(
        [this, fn = std::move(fn), delay = options_.delay](std::stop_token stop) mutable {
            std::mutex m;
            std::condition_variable_any wake;
            std::unique_lock lock(m);
            wake.wait_for(lock, stop, delay, [] { return false; });
            if (stop.stop_requested()) return;
            queue_.Post(std::move(fn));
        });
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
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
}

}  // namespace brasvel
