// Readable names for the cases of parameterised tests: GoogleTest takes only letters, digits
// and underscores, and without a name a case is listed by its index (and CTest by a dump of
// the parameter's bytes).
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace brasvel::test {

// "-0.5" -> "minus0_5", " 12 " -> "_12_", "" -> "empty".
inline std::string NamePart(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
        else if (c == '-')
            out += "minus";
        else
            out += '_';
    }
    return out.empty() ? "empty" : out;
}

}  // namespace brasvel::test
