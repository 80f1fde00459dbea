// Our own attribution service: it checks the key's form and counts connections.
#pragma once

#include "platform/services/Attribution.h"

namespace brasvel {

class LocalAttribution final : public Attribution {
  public:
    bool Connect(const std::string& apiKey) override {
        if (!IsWellFormedKey(apiKey)) return false;
        connected_ = true;
        ++connections_;
        return true;
    }
    bool IsConnected() const override { return connected_; }
    int ConnectionCount() const override { return connections_; }

  private:
    bool connected_ = false;
    int connections_ = 0;
};

}  // namespace brasvel
