// The values that change from one release of the game to another and are never constants of
// the logic: the application's identifier and the store and policy addresses (store.json), the
// attribution key (attribution.json) and the social network's application id (social.json),
// all under assets/config/. Read and checked once at start-up, with one log line per file; a
// missing or malformed value is left empty and what needs it stays off. One per World, in its
// context.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/SettingsFile.h"

namespace brasvel {

class Logger;
class World;

class DeploymentSettings {
  public:
    struct Store {
        std::string appId;          // package name, e.g. "com.maker.game"
        std::string storeHost;      // host of the app store's pages
        std::string developerName;  // the maker's name in the store
        std::string policyHost;     // host of the maker's privacy-policy page
    };

    static constexpr std::string_view kStoreFile = "config/store.json";
    static constexpr std::string_view kAttributionFile = "config/attribution.json";
    static constexpr std::string_view kSocialFile = "config/social.json";

    // Reads and checks every file; each problem is logged and its value left empty.
    static std::unique_ptr<DeploymentSettings> Load(const std::filesystem::path& assetsRoot,
                                                    Logger& log);
    // Its three files as start-up reads them, each read into these settings.
    std::vector<SettingsSource> Sources();
    // The settings of this World, or an empty set when none were installed.
    static const DeploymentSettings& Of(World& world);

    // Each address is built only from checked settings: https, the configured host, a fixed
    // path and the value percent-encoded. None when a setting it needs is missing.
    std::optional<std::string> StoreDetailsAddress() const;
    std::optional<std::string> DeveloperPageAddress() const;
    std::optional<std::string> PrivacyPolicyAddress() const;

    const Store& StoreSettings() const { return store_; }
    const std::string& AttributionKey() const { return attributionKey_; }
    const std::string& SocialAppId() const { return socialAppId_; }

    // Checks of single values (also used by the tests).
    static bool IsHostName(std::string_view host);
    static bool IsApplicationId(std::string_view id);

    // Values set directly (tests); unchecked.
    void Set(Store store, std::string attributionKey, std::string socialAppId) {
        store_ = std::move(store);
        attributionKey_ = std::move(attributionKey);
        socialAppId_ = std::move(socialAppId);
    }

  private:
    Store store_;
    std::string attributionKey_;
    std::string socialAppId_;
};

}  // namespace brasvel
