// The names a class or a member has in the source, for tables that must name them the same way
// (scene files name classes and their fields): read from the compiler's own description of a
// function template instantiated on the type or the member (GCC and Clang write "T = ..." and
// "M = &...::name"), so no name is written twice. Only the unqualified name is kept.
#pragma once

#include <string_view>

namespace brasvel {

namespace nameof_detail {

// The unqualified name in `text` (a type or "&Class::member" as the compiler spells it): what
// follows the last "::" outside template arguments.
constexpr std::string_view LastName(std::string_view text) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<' || c == '(') ++depth;
        if (c == '>' || c == ')') --depth;
        if (depth == 0 && c == ':' && i + 1 < text.size() && text[i + 1] == ':') start = i + 2;
    }
    return text.substr(start);
}

// The value the compiler gives `parameter` ("T" or "M") in a function's pretty name.
constexpr std::string_view Argument(std::string_view pretty, std::string_view parameter) {
    const size_t at = pretty.find(parameter);
    if (at == std::string_view::npos) return {};
    const std::string_view rest = pretty.substr(at + parameter.size());
    return rest.substr(0, rest.find_first_of(";]"));
}

}  // namespace nameof_detail

// "DrawLine" for brasvel::DrawLine.
template <class T>
constexpr std::string_view NameOf() {
    return nameof_detail::LastName(nameof_detail::Argument(__PRETTY_FUNCTION__, "T = "));
}

// "MaxInk" for &DrawLine::MaxInk (a field or a member function).
template <auto M>
constexpr std::string_view MemberNameOf() {
    return nameof_detail::LastName(nameof_detail::Argument(__PRETTY_FUNCTION__, "M = "));
}

}  // namespace brasvel
