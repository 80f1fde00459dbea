// The start-up reading of one deployment settings file under the assets folder, the same steps
// for every file: read through JsonDocument with the settings' limits, then "Settings <file>: ok"
// in the log, or one line per problem naming the field and what stays off without it. Values
// are never logged: keys and identifiers are not for the log.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/io/JsonDocument.h"

namespace brasvel {

class Logger;

class SettingsFile;

// One settings file as start-up reads it: its name under the assets folder, what stays off
// when it cannot be used at all, and its reader, which takes the fields (reporting each problem
// on the file) and keeps what it reads where the program will look for it.
struct SettingsSource {
    std::string_view file;
    std::string unusable;
    std::function<void(SettingsFile&)> read;
};

class SettingsFile {
  public:
    // Hand-written files of a few lines; anything larger is a mistake, refused before reading.
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr int kMaxDepth = 4;
    static constexpr int kFormatVersion = 1;
    static constexpr JsonDocument::Format kFormat{kFormatVersion, kMaxBytes, kMaxDepth, false};

    // Reads `name` (a path under `assetsRoot`, such as "config/ads.json"). When it cannot be
    // used logs "Settings <name>: <why>; <unusable>" and gives none.
    static std::optional<SettingsFile> Open(const std::filesystem::path& assetsRoot,
                                            std::string_view name, std::string_view unusable,
                                            Logger& log);
    // The same for text already read, named `name` in the log.
    static std::optional<SettingsFile> Parse(std::string_view text, std::string_view name,
                                             std::string_view unusable, Logger& log);

    // Every file in the order given, each the same way: opened (or refused with one line), given
    // to its reader, then "Settings <file>: ok" when the reader reported nothing.
    static void ReadAll(const std::filesystem::path& assetsRoot,
                        std::span<const SettingsSource> sources, Logger& log);
    // The same steps for one file already opened (none: it was refused, nothing to read).
    static void Read(std::optional<SettingsFile> file,
                     const std::function<void(SettingsFile&)>& reader);

    JsonFields Fields() const { return doc_.Fields(); }
    const std::string& Name() const { return doc_.Name(); }
    // Logs "Settings <problem>; <consequence>" (a problem from JsonFields names the file and
    // the field); the file is then not ok.
    void Report(const std::string& problem, std::string_view consequence);
    // The field's text, or none with the problem reported.
    std::optional<std::string> String(std::string_view key, std::string_view consequence,
                                      const std::function<bool(std::string_view)>& valid = {});
    // Logs "Settings <name>: ok" when nothing was reported.
    void Finish();
    bool AllGood() const { return allGood_; }

  private:
    SettingsFile(JsonDocument doc, Logger& log) : doc_(std::move(doc)), log_(&log) {}

    JsonDocument doc_;
    Logger* log_;
    bool allGood_ = true;
};

}  // namespace brasvel
