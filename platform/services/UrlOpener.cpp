#include "platform/services/UrlOpener.h"

#include <SDL.h>

namespace brasvel {

bool UrlOpener::IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.find('.') == std::string_view::npos) return false;
    size_t label = 0;
    for (size_t i = 0; i < host.size(); ++i) {
        const char c = host[i];
        if (c == '.') {
            if (label == 0 || host[i - 1] == '-') return false;
            label = 0;
            continue;
        }
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok || (label == 0 && c == '-') || ++label > 63) return false;
    }
    if (label == 0 || host.back() == '-') return false;
    // A browser reads a host whose last label is a number (decimal, octal or 0x hex) as an IPv4
    // address, whatever the labels before it: "1.1", "0x7f.1" and "127.0.0.1" all reach a
    // machine, not a name. A top-level domain starts with a letter.
    const char first = host[host.size() - label];
    return first >= 'a' && first <= 'z';
}

bool UrlOpener::IsSafeAddress(std::string_view address) {
    constexpr std::string_view scheme = "https://";
    if (address.substr(0, scheme.size()) != scheme) return false;
    std::string_view rest = address.substr(scheme.size());
    const size_t hostEnd = rest.find_first_of("/?");
    if (!IsHostName(rest.substr(0, hostEnd))) return false;
    if (hostEnd == std::string_view::npos) return true;
    for (char c : rest.substr(hostEnd)) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f) return false;
        if (c == '"' || c == '\'' || c == '<' || c == '>' || c == '\\' || c == '`') return false;
    }
    return true;
}

std::string UrlOpener::PercentEncode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

bool SdlUrlOpener::Open(const std::string& address) {
    if (!IsSafeAddress(address)) return false;
    return SDL_OpenURL(address.c_str()) == 0;
}

bool RecordingUrlOpener::Open(const std::string& address) {
    if (failing_ || !IsSafeAddress(address)) return false;
    opened_.push_back(address);
    return true;
}

}  // namespace brasvel
