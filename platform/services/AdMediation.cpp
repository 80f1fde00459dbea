#include "platform/services/AdMediation.h"

#include <algorithm>
#include <cctype>

namespace brasvel {

bool AdMediation::IsAppKey(const std::string& key) {
    return key.size() == 8 && std::all_of(key.begin(), key.end(),
                                          [](unsigned char c) { return std::isxdigit(c) != 0; });
}

}  // namespace brasvel
