#include "platform/physics/PhysicsMaterials.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/JsonDocument.h"

namespace brasvel {

namespace {

// The format is three levels deep; deeper values are dropped while parsing, since copying or
// printing a deeply nested value would overflow the stack.
constexpr JsonDocument::Format kFormat{1, PhysicsMaterials::kMaxFileBytes, 4, true};

// Reads one number field into `out`; an absent field keeps the default.
bool ReadNumber(const nlohmann::json& j, const char* name, float low, float high, float& out,
                std::string& problem) {
    auto it = j.find(name);
    if (it == j.end()) return true;
    if (!it->is_number()) {
        problem = std::string(name) + " is not a number";
        return false;
    }
    double v = it->get<double>();
    if (!std::isfinite(v) || v < low || v > high) {
        std::ostringstream text;
        text << name << " " << v << " out of range " << low << ".." << high;
        problem = text.str();
        return false;
    }
    out = float(v);
    return true;
}

}  // namespace

bool PhysicsMaterials::Load(const std::filesystem::path& file) {
    std::string why;
    std::error_code readError;
    const auto doc = JsonDocument::Read(file, file.string(), kFormat, why, &readError);
    if (!doc) {
        log_.Write(std::string(readError == std::errc::no_such_file_or_directory
                                   ? "Physics materials missing: "
                                   : "Physics materials unreadable: ") +
                   file.string() + ": " + why);
        return false;
    }
    return Use(*doc);
}

bool PhysicsMaterials::LoadText(std::string_view text, const std::string& source) {
    std::string why;
    const auto doc = JsonDocument::Parse(text, source, kFormat, why);
    if (!doc) {
        log_.Write("Physics materials unreadable: " + source + ": " + why);
        return false;
    }
    return Use(*doc);
}

bool PhysicsMaterials::Use(const JsonDocument& doc) {
    const nlohmann::json& j = doc.Root();
    const std::string& source = doc.Name();
    auto list = j.find("materials");
    if (list == j.end() || !list->is_object()) {
        log_.Write("Physics materials without a \"materials\" object: " + source);
        return false;
    }
    std::map<std::string, PhysicsMaterial, std::less<>> loaded;
    for (const auto& [name, value] : list->items()) {
        std::string problem;
        PhysicsMaterial m;
        bool ok = value.is_object();
        if (!ok) problem = "not an object";
        ok = ok && ReadNumber(value, "friction", 0.0f, 1e6f, m.friction, problem) &&
             ReadNumber(value, "bounciness", 0.0f, 1.0f, m.bounciness, problem);
        if (ok) {
            for (const auto& [field, unused] : value.items()) {
                if (field != "friction" && field != "bounciness")
                    log_.Write("Physics material " + name + " in " + source + ": unknown field " +
                               field);
            }
            loaded[name] = m;
        } else {
            log_.Write("Physics material " + name + " in " + source + " skipped: " + problem);
        }
    }
    materials_ = std::move(loaded);
    return true;
}

PhysicsMaterial PhysicsMaterials::Find(std::string_view name) const {
    if (name.empty()) return {};
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    log_.Write("Physics material not found, defaults used: " + std::string(name));
    return {};
}

}  // namespace brasvel
