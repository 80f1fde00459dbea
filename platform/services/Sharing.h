// Handing a text to the player to take elsewhere (a replay to send to a friend): the system's
// clipboard, and the address of the page the game runs in, for a link back to it. One per World,
// in its context: a windowed run installs SystemSharing; headless runs and tests install
// RecordingSharing, which keeps the texts instead of replacing what the player copied, and
// plays a page at an address when a test gives one.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brasvel {

class Sharing {
  public:
    virtual ~Sharing() = default;
    // True when the text was handed to the system's clipboard.
    virtual bool Copy(const std::string& text) = 0;
    // The page's address without its fragment; none for a program on the desktop.
    virtual std::optional<std::string> PageAddress() const = 0;
};

class SystemSharing final : public Sharing {
  public:
    bool Copy(const std::string& text) override;
    std::optional<std::string> PageAddress() const override;
};

class RecordingSharing final : public Sharing {
  public:
    bool Copy(const std::string& text) override {
        copied_.push_back(text);
        return true;
    }
    std::optional<std::string> PageAddress() const override { return pageAddress_; }

    // The texts copied so far, in order.
    const std::vector<std::string>& Copied() const { return copied_; }
    void SetPageAddress(std::optional<std::string> address) { pageAddress_ = std::move(address); }

  private:
    std::vector<std::string> copied_;
    std::optional<std::string> pageAddress_;
};

}  // namespace brasvel
