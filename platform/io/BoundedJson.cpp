#include "platform/io/BoundedJson.h"

#include <string>

namespace brasvel {

namespace {

// True when some value of the text sits inside more than `limit` arrays and objects. Only
// brackets outside strings count; a text that is not JSON is left for the parser to reject.
// Checked before parsing, so the parser needs no callback per token.
bool NestedDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
            case ',':
            case ':':
                continue;
            case ']':
            case '}':
                --depth;
                continue;
            default:
                break;
        }
        // A value (or key) starts here, `depth` containers deep.
        if (depth > limit) return true;
        if (c == '[' || c == '{')
            ++depth;
        else if (c == '"')
            inString = true;
    }
    return false;
}

}  // namespace

std::optional<nlohmann::json> ParseBoundedJson(const std::string& text, std::string& error) {
    if (NestedDeeperThan(text, kMaxJsonDepth)) {
        error = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number beyond a double.
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace brasvel
