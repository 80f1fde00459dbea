#include "platform/services/Clipboard.h"

#include "platform/environment/Environment.h"

namespace brasvel {

bool SystemClipboard::Copy(const std::string& text) {
    return environment::CopyToClipboard(text);
}

}  // namespace brasvel
