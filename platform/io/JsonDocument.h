// One reader for the engine's versioned JSON files (settings, preferences, lists, scenes): the
// file is opened only when it is a regular file under its size limit, parsed with its nesting
// bounded (nlohmann's parser is flat, but copying a deeply nested value overflows the stack),
// and accepted only as an object whose "version" is exactly the expected integer. Its fields
// are read through JsonFields, whose every message names the file and the field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace brasvel {

// The value of a JSON integer that fits in 64 signed bits; none for anything else (a fraction,
// text, or an unsigned value above INT64_MAX), so that no caller narrows it by accident.
std::optional<int64_t> JsonInteger(const nlohmann::json& value);

// The fields of one JSON object. Every problem reads "<file>: \"<field>\" is ...", the field
// written from the document's top ("localService.loadSeconds").
class JsonFields {
  public:
    JsonFields(const nlohmann::json& object, std::string file, std::string path = {})
        : object_(&object), file_(std::move(file)), path_(std::move(path)) {}

    const nlohmann::json& Value() const { return *object_; }
    const std::string& File() const { return file_; }
    // Null when the object has no such field.
    const nlohmann::json* Find(std::string_view key) const;
    // "<file>: \"<path.key>\"", to start a message about that field.
    std::string Where(std::string_view key) const;

    // Each gives the field's value, or none with `problem` set to "<where> is missing" or
    // "<where> is malformed" (wrong type, out of range, or refused by `valid`).
    std::optional<std::string> String(
        std::string_view key, std::string& problem,
        const std::function<bool(std::string_view)>& valid = {}) const;
    std::optional<int64_t> Integer(std::string_view key, int64_t low, int64_t high,
                                   std::string& problem) const;
    std::optional<double> Number(std::string_view key, double low, double high,
                                 std::string& problem) const;
    std::optional<bool> Bool(std::string_view key, std::string& problem) const;
    std::optional<JsonFields> Object(std::string_view key, std::string& problem) const;

  private:
    // The field through `convert` (none: malformed), or none when it is missing.
    template <class T, class Convert>
    std::optional<T> Read(std::string_view key, std::string& problem, Convert convert) const;

    const nlohmann::json* object_;
    std::string file_;
    std::string path_;
};

class JsonDocument {
  public:
    struct Format {
        int version = 1;
        size_t maxBytes = 64 * 1024;
        // Arrays and objects may open at most this many containers deep (the top object opens
        // at 0, an object among its fields at 1).
        int maxDepth = 16;
        // Containers nested deeper are dropped while parsing (each noted in Dropped()) instead
        // of refusing the whole document: for files whose deep parts are never read.
        bool dropDeeper = false;
    };

    // Reads `path`, named `name` in messages. None on failure, with `error` saying why (without
    // the name) and `readError` (when given) the system's reason when the file could not be
    // read, so that a missing file can be told apart from a damaged one.
    static std::optional<JsonDocument> Read(const std::filesystem::path& path, std::string name,
                                            const Format& format, std::string& error,
                                            std::error_code* readError = nullptr);
    // The same checks on text already read.
    static std::optional<JsonDocument> Parse(std::string_view text, std::string name,
                                             const Format& format, std::string& error);

    const std::string& Name() const { return name_; }
    const nlohmann::json& Root() const { return root_; }
    nlohmann::json& Root() { return root_; }
    JsonFields Fields() const { return JsonFields(root_, name_); }
    // Key paths ("values/Deep") of the containers dropped for their depth, in file order.
    const std::vector<std::string>& Dropped() const { return dropped_; }

  private:
    std::string name_;
    nlohmann::json root_;
    std::vector<std::string> dropped_;
};

}  // namespace brasvel
