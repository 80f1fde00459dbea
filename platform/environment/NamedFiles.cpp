#include "platform/environment/NamedFiles.h"

#include <algorithm>
#include <array>

namespace brasvel::environment {

namespace {

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() > end.size() && s.substr(s.size() - end.size()) == end;
}

bool IsAssetFile(std::string_view s) {
    constexpr std::array<std::string_view, 3> kExtensions = {".png", ".ogg", ".wav"};
    if (s.empty() || s.front() == '/' || s.find("..") != std::string_view::npos) return false;
    const bool plain = std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.' || c == '/';
    });
    return plain && std::any_of(kExtensions.begin(), kExtensions.end(),
                                [s](std::string_view ext) { return EndsWith(s, ext); });
}

}  // namespace

std::vector<std::string> NamedAssetFiles(std::string_view text) {
    std::vector<std::string> out;
    size_t open = text.find('"');
    while (open != std::string_view::npos) {
        const size_t close = text.find('"', open + 1);
        if (close == std::string_view::npos) break;
        const std::string_view quoted = text.substr(open + 1, close - open - 1);
        if (IsAssetFile(quoted) && std::find(out.begin(), out.end(), quoted) == out.end())
            out.emplace_back(quoted);
        open = text.find('"', close + 1);
    }
    return out;
}

}  // namespace brasvel::environment
