// Opening an address in the system browser or the store app, one per World: the desktop
// host installs SdlUrlOpener; headless runs and tests install RecordingUrlOpener, which keeps the
// addresses instead of opening them. Both refuse anything but a plain https address, whoever
// built it, so a bad value can never start another program or reach a local file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brasvel {

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // True when the request was handed to the system; false when refused or it failed.
    virtual bool Open(const std::string& address) = 0;

    // "https://" + a host name (IsHostName), then an optional path and query of printable
    // ASCII without spaces, quotes, angle brackets or backslashes.
    static bool IsSafeAddress(std::string_view address);
    // A DNS name: two or more labels of lower-case letters, digits and inner hyphens, the last
    // starting with a letter, so that no browser reads it as an IP address.
    static bool IsHostName(std::string_view host);
    // Encodes every byte outside A-Z a-z 0-9 - . _ ~ as %XX, for a query value.
    static std::string PercentEncode(std::string_view value);
};

class SdlUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& address) override;
};

class RecordingUrlOpener final : public UrlOpener {
  public:
    bool Open(const std::string& address) override;

    // Addresses accepted so far, in order.
    const std::vector<std::string>& Opened() const { return opened_; }
    // Makes every later request fail, as a phone without a browser would (tests).
    void SetFailing(bool failing) { failing_ = failing; }

  private:
    std::vector<std::string> opened_;
    bool failing_ = false;
};

}  // namespace brasvel
