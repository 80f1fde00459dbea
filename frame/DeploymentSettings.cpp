#include "frame/DeploymentSettings.h"

#include <functional>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/SettingsFile.h"
#include "platform/scene/World.h"
#include "platform/services/Attribution.h"
#include "platform/services/UrlOpener.h"

namespace brasvel {

namespace {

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
    std::string off;
    for (const FieldRule& r : rules) off += (off.empty() ? "" : ", ") + std::string(r.needs);
    auto file = SettingsFile::Open(root, name, "off: " + off, log);
    if (!file) return;
    for (const FieldRule& r : rules)
        if (auto value = file->String(r.key, "off: " + std::string(r.needs), r.valid))
            *r.out = std::move(*value);
    file->Finish();
}

}  // namespace

bool DeploymentSettings::IsHostName(std::string_view host) {
    return UrlOpener::IsHostName(host);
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
    // None installed (a test's World): every value empty, so what needs one stays off.
    return world.Context().Get<DeploymentSettings>();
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
