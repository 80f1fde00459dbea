#include "platform/services/LocalGameServices.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/JsonDocument.h"

namespace brasvel {

using Json = nlohmann::json;

LocalGameServices::LocalGameServices(Options options, Logger& log)
    : options_(std::move(options)), log_(log), file_(options_.dataDir / kFileName) {
    saveRefused_ = !options_.saving;
    Load();
}

// The worker posts into this object: worker_, the last member, is stopped and joined first.
LocalGameServices::~LocalGameServices() = default;

void LocalGameServices::Initialize(const GameServicesConfig& config) {
    config_ = config;
    initialized_ = true;
}

void LocalGameServices::Activate() {
    if (!initialized_) {
        log_.Warn("Game services: activated before initialisation, ignored");
        return;
    }
    active_ = true;
}

void LocalGameServices::Authenticate(ResultCallback done) {
    if (!active_) {
        PostResult(std::move(done), false);
        return;
    }
    if (authenticated_) {
        PostResult(std::move(done), true);
        return;
    }
    waitingForSignIn_.push_back(std::move(done));
    if (signInRunning_) return;
    signInRunning_ = true;
    if (!options_.signInOnWorker) {
        Post([this] { FinishSignIn(true); });
        return;
    }
    worker_.After(options_.signInDelay, [this] { Post([this] { FinishSignIn(true); }); });
}

void LocalGameServices::FinishSignIn(bool success) {
    signInRunning_ = false;
    authenticated_ = success;
    std::vector<ResultCallback> waiting;
    waiting.swap(waitingForSignIn_);
    for (auto& done : waiting)
        if (done) RunGuarded([&] { done(success); });
}

bool LocalGameServices::Knows(const std::vector<Entry>& catalogue, std::string_view id) {
    return std::any_of(catalogue.begin(), catalogue.end(),
                       [&](const Entry& e) { return e.id == id; });
}

void LocalGameServices::ReportProgress(const std::string& achievementId, double progress,
                                       ResultCallback done) {
    if (!active_ || !authenticated_) {
        PostResult(std::move(done), false);
        return;
    }
    if (!Knows(options_.achievements, achievementId)) {
        log_.Warn("Game services: unknown achievement " + achievementId);
        PostResult(std::move(done), false);
        return;
    }
    if (!std::isfinite(progress)) {
        PostResult(std::move(done), false);
        return;
    }
    progress = std::clamp(progress, 0.0, 100.0);
    auto it = progress_.find(achievementId);
    bool ok = true;
    // Progress never goes back, and an unchanged record is not written again.
    if (it == progress_.end() || progress > it->second) {
        progress_[achievementId] = progress;
        ok = Save();
    }
    PostResult(std::move(done), ok);
}

void LocalGameServices::ReportScore(int64_t score, const std::string& leaderboardId,
                                    ResultCallback done) {
    if (!active_ || !authenticated_) {
        PostResult(std::move(done), false);
        return;
    }
    if (!Knows(options_.leaderboards, leaderboardId)) {
        log_.Warn("Game services: unknown leaderboard " + leaderboardId);
        PostResult(std::move(done), false);
        return;
    }
    auto it = best_.find(leaderboardId);
    bool ok = true;
    // A leaderboard keeps the best score: a lower one is accepted and changes nothing.
    if (it == best_.end() || score > it->second) {
        best_[leaderboardId] = score;
        ok = Save();
    }
    PostResult(std::move(done), ok);
}

void LocalGameServices::ShowAchievementsUI() {
    if (active_) screen_ = Screen::Achievements;
}

void LocalGameServices::ShowLeaderboardUI() {
    if (active_) screen_ = Screen::Leaderboard;
}

std::vector<GameServices::AchievementView> LocalGameServices::Achievements() const {
    std::vector<AchievementView> out;
    out.reserve(options_.achievements.size());
    for (const Entry& e : options_.achievements) {
        AchievementView v{e.id, e.name, 0, false};
        if (auto it = progress_.find(e.id); it != progress_.end()) {
            v.progress = it->second;
            v.unlocked = it->second >= 100.0;
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<GameServices::LeaderboardView> LocalGameServices::Leaderboards() const {
    std::vector<LeaderboardView> out;
    for (const Entry& e : options_.leaderboards) out.push_back({e.id, e.name, BestScore(e.id)});
    return out;
}

std::optional<int64_t> LocalGameServices::BestScore(std::string_view leaderboardId) const {
    auto it = best_.find(leaderboardId);
    if (it == best_.end()) return std::nullopt;
    return it->second;
}

void LocalGameServices::Post(std::function<void()> fn) {
    std::lock_guard lock(readyMutex_);
    ready_.push_back(std::move(fn));
}

void LocalGameServices::PostResult(ResultCallback done, bool success) {
    if (!done) return;
    Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::RunGuarded(const std::function<void()>& fn) {
    // One failing handler must not take the others' results with it.
    try {
        fn();
    } catch (const std::exception& e) {
        log_.Warn(std::string("Game services: a result handler failed: ") + e.what());
    }
}

int LocalGameServices::PumpCallbacks() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(readyMutex_);
        batch.swap(ready_);
    }
    for (auto& fn : batch) RunGuarded(fn);
    return static_cast<int>(batch.size());
}

void LocalGameServices::WaitForBackgroundWork() {
    worker_.JoinAll();
}

void LocalGameServices::Load() {
    // The record: a few hundred entries at most, two levels deep.
    constexpr JsonDocument::Format kFormat{kFormatVersion, 1024 * 1024, 2, false};
    std::error_code readError;
    const std::optional<std::string> text = ReadWholeFile(file_, &readError, kFormat.maxBytes);
    const bool tooLarge = readError == std::errc::file_too_large;
    if (!text && !tooLarge) {
        if (readError == std::errc::no_such_file_or_directory) return;  // a fresh install
        saveRefused_ = true;
        log_.Warn("Game services: cannot read " + file_.string() + ": " + readError.message() +
                  "; it will not be replaced");
        return;
    }
    std::string problem = "larger than " + std::to_string(kFormat.maxBytes) + " bytes";
    const auto doc = text ? JsonDocument::Parse(*text, file_.filename().string(), kFormat, problem)
                          : std::nullopt;
    std::map<std::string, double, std::less<>> progress;
    std::map<std::string, int64_t, std::less<>> best;
    auto parse = [&]() -> std::string {
        std::string error;
        const JsonFields fields = doc->Fields();
        const auto a = fields.Object("achievements", error);
        const auto l = a ? fields.Object("leaderboards", error) : std::nullopt;
        if (!l) return error;
        for (const auto& item : a->Value().items()) {
            const auto p = a->Number(item.key(), -DBL_MAX, DBL_MAX, error);
            if (!p) return error;
            progress[item.key()] = std::clamp(*p, 0.0, 100.0);
        }
        for (const auto& item : l->Value().items()) {
            const auto score = l->Integer(item.key(), INT64_MIN, INT64_MAX, error);
            if (!score) return error;
            best[item.key()] = *score;
        }
        return {};
    };
    if (doc) problem = parse();
    if (problem.empty()) {
        progress_ = std::move(progress);
        best_ = std::move(best);
        return;
    }
    // Keep the damaged record for a look later, numbered so an earlier one is never lost; the
    // service starts empty. A copy that must not write leaves the file for its owner.
    if (!options_.saving) {
        log_.Warn("Game services: " + file_.string() + " is damaged (" + problem + ")");
        return;
    }
    std::string why;
    // Copied, not moved: the damaged file stays until a save replaces it in one step. What was
    // too large to read holds nothing to keep but itself.
    const auto aside =
        text ? CopyAside(file_, *text, ".bad-", &why) : MoveAside(file_, ".bad-", &why);
    if (aside) {
        log_.Warn("Game services: " + file_.string() + " is damaged (" + problem +
                  "); set aside as " + aside->filename().string());
    } else {
        saveRefused_ = true;
        log_.Warn("Game services: " + file_.string() + " is damaged (" + problem +
                  ") and cannot be set aside; it will not be replaced");
    }
}

bool LocalGameServices::Save() {
    // Refused: another copy owns the folder, or the file there could not be read.
    if (saveRefused_) return false;
    if (options_.mayWrite && !options_.mayWrite()) return false;
    Json j = {{"version", kFormatVersion},
              {"achievements", Json::object()},
              {"leaderboards", Json::object()}};
    for (auto& [id, p] : progress_) j["achievements"][id] = p;
    for (auto& [id, s] : best_) j["leaderboards"][id] = s;
    std::error_code ec;
    std::filesystem::create_directories(options_.dataDir, ec);
    std::string error;
    if (WriteFileAtomically(file_, j.dump(2) + "\n", &error)) return true;
    log_.Warn("Game services: cannot save " + file_.string() + ": " + error);
    return false;
}

}  // namespace brasvel
