#include "platform/environment/PageQuery.h"

#include <algorithm>
#include <cctype>

namespace brasvel {

namespace {

constexpr size_t kMaxValue = 128;

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// A scene's name or index.
bool IsSceneValue(std::string_view v) {
    return !v.empty() && v.size() <= 64 && std::all_of(v.begin(), v.end(), IsNameChar);
}

// A relative path of plain names: no root, no "." or "..", no empty part, no escapes.
bool IsAssetPath(std::string_view v) {
    if (v.empty() || v.size() > kMaxValue) return false;
    size_t start = 0;
    while (start <= v.size()) {
        const size_t end = std::min(v.find('/', start), v.size());
        const std::string_view part = v.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!IsNameChar(c) && c != '.') return false;
        start = end + 1;
    }
    return true;
}

// What the log may show of a rejected part: short and printable.
std::string Shown(std::string_view part) {
    std::string out;
    for (char c : part.substr(0, 40)) out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    if (part.size() > 40) out += "...";
    return out;
}

}  // namespace

PageQuery ParsePageQuery(std::string_view query, const std::filesystem::path& assetsRoot) {
    PageQuery out;
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    bool haveScene = false, haveReplay = false;
    size_t start = 0;
    while (start <= query.size()) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view part = query.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        const size_t eq = part.find('=');
        const std::string_view key = part.substr(0, eq);
        const std::string_view value =
            eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1);
        if (key == "scene" && !haveScene && IsSceneValue(value)) {
            haveScene = true;
            out.arguments.insert(out.arguments.end(), {"--scene", std::string(value)});
        } else if (key == "replay" && !haveReplay && IsAssetPath(value)) {
            haveReplay = true;
            out.arguments.insert(out.arguments.end(),
                                 {"--replay", (assetsRoot / std::string(value)).string()});
        } else {
            out.rejected.push_back("Page option ignored: " + Shown(part));
        }
    }
    return out;
}

std::optional<std::string> ParsePageFragment(std::string_view fragment,
                                             std::vector<std::string>& rejected) {
    constexpr std::string_view kWatch = "watch=";
    if (!fragment.empty() && fragment.front() == '#') fragment.remove_prefix(1);
    if (fragment.empty()) return std::nullopt;
    if (fragment.substr(0, kWatch.size()) == kWatch)
        return std::string(fragment.substr(kWatch.size()));
    rejected.push_back("Page fragment ignored: " + Shown(fragment));
    return std::nullopt;
}

}  // namespace brasvel
