#include "platform/physics/PhysicsMaterials.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"

namespace brasvel {

namespace {

// The format is three levels deep; deeper values are dropped while parsing, since copying or
// printing a deeply nested value would overflow the stack.
constexpr int kMaxDepth = 4;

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
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        log_.Warn("Physics materials missing: " + file.string());
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), file.string());
}

bool PhysicsMaterials::LoadText(std::string_view text, const std::string& source) {
    auto limitDepth = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        return depth <= kMaxDepth;
    };
    nlohmann::json j = nlohmann::json::parse(text, limitDepth, false);
    if (j.is_discarded() || !j.is_object()) {
        log_.Warn("Physics materials unreadable: " + source);
        return false;
    }
    auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<int>() != 1) {
        log_.Warn("Physics materials of an unknown version: " + source);
        return false;
    }
    auto list = j.find("materials");
    if (list == j.end() || !list->is_object()) {
        log_.Warn("Physics materials without a \"materials\" object: " + source);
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
                    log_.Warn("Physics material " + name + " in " + source + ": unknown field " +
                              field);
            }
            loaded[name] = m;
        } else {
            log_.Warn("Physics material " + name + " in " + source + " skipped: " + problem);
        }
    }
    materials_ = std::move(loaded);
    return true;
}

PhysicsMaterial PhysicsMaterials::Find(std::string_view name) const {
    if (name.empty()) return {};
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    log_.Warn("Physics material not found, defaults used: " + std::string(name));
    return {};
}

}  // namespace brasvel
