#include "platform/physics/PhysicsMaterials.h"

#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/io/JsonDocument.h"

namespace brasvel {

namespace {

// The format is three levels deep; deeper values are dropped while parsing, since copying or
// printing a deeply nested value would overflow the stack.
constexpr JsonDocument::Format kFormat{1, PhysicsMaterials::kMaxFileBytes, 4, true};

// Reads one number field into `out`; an absent field keeps the default.
bool ReadNumber(const JsonFields& fields, const char* name, float low, float high, float& out,
                std::string& problem) {
    if (!fields.Find(name)) return true;
    const auto value = fields.Number(name, low, high, problem);
    if (value) out = static_cast<float>(*value);
    return value.has_value();
}

}  // namespace

bool PhysicsMaterials::Load(const std::filesystem::path& file) {
    std::string why;
    std::error_code readError;
    const auto doc = JsonDocument::Read(file, file.string(), kFormat, why, &readError);
    if (!doc) {
        log_.Warn(std::string(readError == std::errc::no_such_file_or_directory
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
        log_.Warn("Physics materials unreadable: " + source + ": " + why);
        return false;
    }
    return Use(*doc);
}

bool PhysicsMaterials::Use(const JsonDocument& doc) {
    const std::string& source = doc.Name();
    std::string problem;
    const auto list = doc.Fields().Object("materials", problem);
    if (!list) {
        log_.Warn("Physics materials without a \"materials\" object: " + source);
        return false;
    }
    std::map<std::string, PhysicsMaterial, std::less<>> loaded;
    for (const auto& item : list->Value().items()) {
        const std::string& name = item.key();
        PhysicsMaterial m;
        const auto fields = list->Object(name, problem);
        const bool ok = fields &&
                        ReadNumber(*fields, "friction", 0.0f, 1e6f, m.friction, problem) &&
                        ReadNumber(*fields, "bounciness", 0.0f, 1.0f, m.bounciness, problem);
        if (ok) {
            for (const auto& [field, unused] : item.value().items()) {
                if (field != "friction" && field != "bounciness")
                    log_.Warn("Physics material " + name + " in " + source + ": unknown field " +
                              field);
            }
            loaded[name] = m;
        } else {
            log_.Warn("Physics material skipped: " + problem);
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
