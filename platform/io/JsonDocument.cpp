#include "platform/io/JsonDocument.h"

#include <cmath>

#include "platform/io/AtomicFile.h"

namespace brasvel {

using Json = nlohmann::json;

namespace {

// True when an array or object of the text opens inside more than `limit` others. Only brackets
// outside strings count; a text that is not JSON is left for the parser to reject. Checked
// before parsing, so the parser needs no callback per token (scenes are large).
bool NestedDeeperThan(std::string_view text, int limit) {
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
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (depth > limit) return true;
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

std::optional<int64_t> JsonInteger(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(v);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

const Json* JsonFields::Find(std::string_view key) const {
    const auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

std::string JsonFields::Where(std::string_view key) const {
    return file_ + ": \"" + (path_.empty() ? "" : path_ + ".") + std::string(key) + "\"";
}

template <class T, class Convert>
std::optional<T> JsonFields::Read(std::string_view key, std::string& problem,
                                  Convert convert) const {
    const Json* v = Find(key);
    if (!v) {
        problem = Where(key) + " is missing";
        return std::nullopt;
    }
    std::optional<T> value = convert(*v);
    if (!value) problem = Where(key) + " is malformed";
    return value;
}

std::optional<std::string> JsonFields::String(
    std::string_view key, std::string& problem,
    const std::function<bool(std::string_view)>& valid) const {
    return Read<std::string>(key, problem, [&](const Json& v) -> std::optional<std::string> {
        if (!v.is_string() || (valid && !valid(v.get_ref<const std::string&>())))
            return std::nullopt;
        return v.get<std::string>();
    });
}

std::optional<int64_t> JsonFields::Integer(std::string_view key, int64_t low, int64_t high,
                                           std::string& problem) const {
    return Read<int64_t>(key, problem, [&](const Json& v) -> std::optional<int64_t> {
        const auto n = JsonInteger(v);
        if (!n || *n < low || *n > high) return std::nullopt;
        return n;
    });
}

std::optional<double> JsonFields::Number(std::string_view key, double low, double high,
                                         std::string& problem) const {
    return Read<double>(key, problem, [&](const Json& v) -> std::optional<double> {
        const double n = v.is_number() ? v.get<double>() : NAN;
        if (!std::isfinite(n) || n < low || n > high) return std::nullopt;
        return n;
    });
}

std::optional<bool> JsonFields::Bool(std::string_view key, std::string& problem) const {
    return Read<bool>(key, problem, [](const Json& v) -> std::optional<bool> {
        if (!v.is_boolean()) return std::nullopt;
        return v.get<bool>();
    });
}

std::optional<JsonFields> JsonFields::Object(std::string_view key, std::string& problem) const {
    return Read<JsonFields>(key, problem, [&](const Json& v) -> std::optional<JsonFields> {
        if (!v.is_object()) return std::nullopt;
        return JsonFields(v, file_, (path_.empty() ? "" : path_ + ".") + std::string(key));
    });
}

std::optional<JsonDocument> JsonDocument::Read(const std::filesystem::path& path, std::string name,
                                               const Format& format, std::string& error,
                                               std::error_code* readError) {
    std::error_code ec;
    // The size and the kind of file are checked before a byte is read: a FIFO, a device or a
    // file larger than memory must not stall or end the start.
    std::optional<std::string> text = ReadWholeFile(path, &ec, format.maxBytes);
    if (readError) *readError = ec;
    if (!text) {
        if (ec == std::errc::file_too_large)
            error = "larger than " + std::to_string(format.maxBytes) + " bytes";
        else if (ec == std::errc::invalid_argument || ec == std::errc::is_a_directory)
            error = "not a regular file";
        else
            error = "cannot read (" + ec.message() + ")";
        return std::nullopt;
    }
    return Parse(*text, std::move(name), format, error);
}

std::optional<JsonDocument> JsonDocument::Parse(std::string_view text, std::string name,
                                                const Format& format, std::string& error) {
    JsonDocument doc;
    doc.name_ = std::move(name);
    if (text.size() > format.maxBytes) {
        error = "larger than " + std::to_string(format.maxBytes) + " bytes";
        return std::nullopt;
    }
    try {
        if (format.dropDeeper) {
            // Keys are tracked per level so that each dropped container can be named. Only a
            // container one level too deep is noted: any deeper one lies inside it.
            const int dropAt = format.maxDepth + 1;
            std::vector<std::string> keys;
            auto bound = [&](int depth, Json::parse_event_t event, Json& parsed) {
                if (event == Json::parse_event_t::key) {
                    if (depth <= dropAt) {
                        keys.resize(static_cast<size_t>(depth));
                        keys.back() = parsed.get<std::string>();
                    }
                    return true;
                }
                const bool opens = event == Json::parse_event_t::object_start ||
                                   event == Json::parse_event_t::array_start;
                if (!opens || depth < dropAt) return true;
                if (depth == dropAt) {
                    std::string at;
                    for (size_t i = 0; i < keys.size() && i < static_cast<size_t>(depth); ++i)
                        at += (i ? "/" : "") + keys[i];
                    doc.dropped_.push_back(std::move(at));
                }
                return false;
            };
            doc.root_ = Json::parse(text, bound);
        } else {
            if (NestedDeeperThan(text, format.maxDepth)) {
                error = "nested deeper than " + std::to_string(format.maxDepth) + " levels";
                return std::nullopt;
            }
            doc.root_ = Json::parse(text);
        }
    } catch (const Json::exception& e) {
        // parse_error for bad syntax, out_of_range for a number beyond a double.
        error = e.what();
        return std::nullopt;
    }
    if (!doc.root_.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    // Compared as a 64-bit value: 4294967297 is not 1, however an int would read it.
    const auto version = doc.root_.find("version");
    if (version == doc.root_.end() || JsonInteger(*version) != format.version) {
        error = "needs \"version\": " + std::to_string(format.version);
        return std::nullopt;
    }
    return doc;
}

}  // namespace brasvel
