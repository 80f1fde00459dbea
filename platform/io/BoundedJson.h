// Parsing a JSON text whose nesting is bounded: the parser itself survives any depth, but
// copying or printing a value nested thousands deep overflows the stack, so a text nested
// deeper than kMaxJsonDepth is refused before it is parsed. Scene files, settings and the
// services' saved files all go through it.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace brasvel {

inline constexpr int kMaxJsonDepth = 48;

// The parsed value, or nullopt with `error` saying why (too deep, bad syntax, a number beyond
// a double).
std::optional<nlohmann::json> ParseBoundedJson(const std::string& text, std::string& error);

}  // namespace brasvel
