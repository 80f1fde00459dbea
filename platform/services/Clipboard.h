// The system's clipboard, for a text the player takes elsewhere (a link to send). One per World,
// in its context: a windowed run installs SystemClipboard; headless runs and tests install
// RecordingClipboard, which keeps the texts instead of replacing what the player copied.
#pragma once

#include <string>
#include <vector>

namespace brasvel {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // True when the text was handed to the system.
    virtual bool Copy(const std::string& text) = 0;
};

class SystemClipboard final : public Clipboard {
  public:
    bool Copy(const std::string& text) override;
};

class RecordingClipboard final : public Clipboard {
  public:
    bool Copy(const std::string& text) override {
        copied_.push_back(text);
        return true;
    }
    // The texts copied so far, in order.
    const std::vector<std::string>& Copied() const { return copied_; }

  private:
    std::vector<std::string> copied_;
};

}  // namespace brasvel
