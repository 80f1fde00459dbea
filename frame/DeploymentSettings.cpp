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

// A file of text fields: a field missing or malformed is reported with what stays off without
// it; the whole file refused turns all of them off.
SettingsSource FieldsFile(std::string_view name, std::vector<FieldRule> rules) {
    std::string off;
    for (const FieldRule& r : rules) off += (off.empty() ? "" : ", ") + std::string(r.needs);
    return {name, "off: " + off, [rules = std::move(rules)](SettingsFile& file) {
                for (const FieldRule& r : rules)
                    if (auto value = file.String(r.key, "off: " + std::string(r.needs), r.valid))
                        *r.out = std::move(*value);
            }};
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
    SettingsFile::ReadAll(root, s->Sources(), log);
    return s;
}

std::vector<SettingsSource> DeploymentSettings::Sources() {
    auto isSocialId = [](std::string_view v) {
        if (v.empty() || v.size() > 32) return false;
        for (char c : v)
            if (c < '0' || c > '9') return false;
        return true;
    };
    std::vector<SettingsSource> files;
    files.push_back(
        FieldsFile(kStoreFile, {{"appId", &store_.appId, IsApplicationId, "rate button"},
                                {"storeHost", &store_.storeHost, IsHostName, "store links"},
                                {"developerName", &store_.developerName, IsText, "developer page"},
                                {"policyHost", &store_.policyHost, IsHostName, "privacy policy"}}));
    files.push_back(FieldsFile(kAttributionFile, {{"apiKey", &attributionKey_,
                                                   Attribution::IsWellFormedKey, "attribution"}}));
    files.push_back(
        FieldsFile(kSocialFile, {{"appId", &socialAppId_, isSocialId, "social network"}}));
    return files;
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
