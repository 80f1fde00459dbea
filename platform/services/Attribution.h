// The install-attribution SDK: connects the client of one API key.
#pragma once

#include <string>
#include <string_view>

namespace brasvel {

class Attribution {
  public:
    virtual ~Attribution() = default;
    // 32 characters, upper-case letters A-Z and digits 0-9.
    static bool IsWellFormedKey(std::string_view key) {
        if (key.size() != 32) return false;
        for (char c : key)
            if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
        return true;
    }

    // False, and nothing connected, for a malformed key.
    virtual bool Connect(const std::string& apiKey) = 0;
    virtual bool IsConnected() const = 0;
    virtual int ConnectionCount() const = 0;
};

}  // namespace brasvel
