#include "platform/services/Sharing.h"

#include "platform/environment/Environment.h"

namespace brasvel {

bool SystemSharing::Copy(const std::string& text) {
    return environment::CopyToClipboard(text);
}

std::optional<std::string> SystemSharing::PageAddress() const {
    return environment::PageAddress();
}

}  // namespace brasvel
