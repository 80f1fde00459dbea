// Builds star record files as text, for the readers and writers under test.
#pragma once

#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace brasvel::test {

// Levels 1..stars.size() (or 45 when `pad` is set) with the given counts, compact, no layout
// whitespace; `bom` puts a UTF-8 byte-order mark in front.
inline std::string StarsXmlText(const std::vector<int>& stars, bool pad = true, bool bom = false) {
    std::string s = bom ? "\xEF\xBB\xBF" : "";
    s += R"(<?xml version="1.0" encoding="UTF-8"?><levels>)";
    const size_t n = pad && stars.size() < 45 ? 45 : stars.size();
    for (size_t i = 0; i < n; ++i)
        s += "<level><number>" + std::to_string(i + 1) + "</number><stars>" +
             std::to_string(i < stars.size() ? stars[i] : 0) + "</stars></level>";
    return s + "</levels>";
}

// The stars text of every entry of a file, in order; empty when the file does not parse.
inline std::vector<std::string> StarsColumn(const std::filesystem::path& file) {
    pugi::xml_document doc;
    std::vector<std::string> out;
    if (!doc.load_file(file.c_str())) return out;
    for (const pugi::xpath_node& n : doc.select_nodes("//levels/level"))
        out.push_back(n.node().child("stars").text().get());
    return out;
}

}  // namespace brasvel::test
