#include "frame/DeploymentSettings.h"

#include <functional>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/services/Attribution.h"
#include "platform/services/UrlOpener.h"

namespace brasvel {

namespace {

constexpr int kFormatVersion = 1;

// One field of a file: its key, where it goes, how it is checked and what it is for.
struct FieldRule {
    const char* key;
    std::string* out;
    std::function<bool(std::string_view)> valid;
    const char* needs;  // what stays off without it
};

bool IsText(std::string_view s) {
    if (s.empty() || s.size() > 100) return false;
    for (char c : s)
        if (static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

// Reads one settings file; logs one line: "<file>: ok" or what is wrong and what stays off.
void ReadFile(const std::filesystem::path& root, std::string_view name,
              const std::vector<FieldRule>& rules, Logger& log) {
    const std::string file(name);
    std::error_code readError;
    std::optional<std::string> text = ReadWholeFile(root / name, &readError);
    std::string error;
    std::optional<Json> j;
    if (!text) {
        error = "cannot read (" + readError.message() + ")";
    } else {
        j = SceneLoader::ParseBounded(*text, error);
        if (j && !j->is_object()) error = "not a JSON object";
        if (error.empty()) {
            auto v = j->find("version");
            if (v == j->end() || !v->is_number_integer() || v->get<int>() != kFormatVersion)
                error = "not version " + std::to_string(kFormatVersion);
        }
    }
    if (!error.empty()) {
        std::string off;
        for (const FieldRule& r : rules) off += (off.empty() ? "" : ", ") + std::string(r.needs);
        log.Warn("Settings " + file + ": " + error + "; off: " + off);
        return;
    }
    bool allGood = true;
    for (const FieldRule& r : rules) {
        auto it = j->find(r.key);
        if (it == j->end() || !it->is_string()) {
            log.Warn("Settings " + file + ": \"" + r.key + "\" is missing; off: " + r.needs);
            allGood = false;
            continue;
        }
        const std::string value = it->get<std::string>();
        if (!r.valid(value)) {
            // The value itself is not repeated: a key is not for the log.
            log.Warn("Settings " + file + ": \"" + r.key + "\" is malformed; off: " + r.needs);
            allGood = false;
            continue;
        }
        *r.out = value;
    }
    if (allGood) log.Write("Settings " + file + ": ok");
}

}  // namespace

bool DeploymentSettings::IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.find('.') == std::string_view::npos) return false;
    size_t label = 0;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            if (label == 0 || host[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok || (label == 0 && c == '-') || ++label > 63) return false;
    }
    return label > 0 && host.back() != '-';
}

bool DeploymentSettings::IsApplicationId(std::string_view id) {
    // Dot-separated segments of letters, digits and underscores, each starting with a letter.
    if (id.empty() || id.size() > 150) return false;
    int segments = 0;
    size_t length = 0;
    for (char c : id) {
        if (c == '.') {
            if (length == 0) return false;
            length = 0;
            continue;
        }
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '_';
        if (length == 0 ? !letter : !(letter || other)) return false;
        if (length++ == 0) ++segments;
    }
    return length > 0 && segments >= 2;
}

std::unique_ptr<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& root,
                                                             Logger& log) {
    auto s = std::make_unique<DeploymentSettings>();
    ReadFile(root, kStoreFile,
             {{"appId", &s->store_.appId, IsApplicationId, "rate button"},
              {"storeHost", &s->store_.storeHost, IsHostName, "store links"},
              {"developerName", &s->store_.developerName, IsText, "developer page"},
              {"policyHost", &s->store_.policyHost, IsHostName, "privacy policy"}},
             log);
    ReadFile(root, kAttributionFile,
             {{"apiKey", &s->attributionKey_, Attribution::IsWellFormedKey, "attribution"}}, log);
    ReadFile(root, kSocialFile,
             {{"appId", &s->socialAppId_,
               [](std::string_view v) {
                   if (v.empty() || v.size() > 32) return false;
                   for (char c : v)
                       if (c < '0' || c > '9') return false;
                   return true;
               },
               "social network"}},
             log);
    return s;
}

const DeploymentSettings& DeploymentSettings::Of(World& world) {
    if (const auto* s = world.GetSystem<DeploymentSettings>()) return *s;
    return world.State<DeploymentSettings>();
}

std::optional<std::string> DeploymentSettings::StoreDetailsAddress() const {
    if (store_.storeHost.empty() || store_.appId.empty()) return std::nullopt;
    return "https://" + store_.storeHost +
           "/store/apps/details?id=" + UrlOpener::PercentEncode(store_.appId);
}

std::optional<std::string> DeploymentSettings::DeveloperPageAddress() const {
    if (store_.storeHost.empty() || store_.developerName.empty()) return std::nullopt;
    return "https://" + store_.storeHost +
           "/store/apps/developer?id=" + UrlOpener::PercentEncode(store_.developerName);
}

std::optional<std::string> DeploymentSettings::PrivacyPolicyAddress() const {
    if (store_.policyHost.empty()) return std::nullopt;
    return "https://" + store_.policyHost + "/privacy-gdpr/privacy-policy-for-applications/";
}

}  // namespace brasvel
