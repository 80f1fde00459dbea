#include "platform/io/SettingsFile.h"

#include "platform/core/Log.h"

namespace brasvel {

namespace {

std::optional<SettingsFile> Refused(std::string_view name, const std::string& why,
                                    std::string_view unusable, Logger& log) {
    log.Warn("Settings " + std::string(name) + ": " + why + "; " + std::string(unusable));
    return std::nullopt;
}

}  // namespace

std::optional<SettingsFile> SettingsFile::Open(const std::filesystem::path& assetsRoot,
                                               std::string_view name, std::string_view unusable,
                                               Logger& log) {
    std::string why;
    auto doc = JsonDocument::Read(assetsRoot / name, std::string(name), kFormat, why);
    if (!doc) return Refused(name, why, unusable, log);
    return SettingsFile(std::move(*doc), log);
}

std::optional<SettingsFile> SettingsFile::Parse(std::string_view text, std::string_view name,
                                                std::string_view unusable, Logger& log) {
    std::string why;
    auto doc = JsonDocument::Parse(text, std::string(name), kFormat, why);
    if (!doc) return Refused(name, why, unusable, log);
    return SettingsFile(std::move(*doc), log);
}

void SettingsFile::ReadAll(const std::filesystem::path& assetsRoot,
                           std::span<const SettingsSource> sources, Logger& log) {
    for (const SettingsSource& source : sources)
        Read(Open(assetsRoot, source.file, source.unusable, log), source.read);
}

void SettingsFile::Read(std::optional<SettingsFile> file,
                        const std::function<void(SettingsFile&)>& reader) {
    if (!file) return;
    reader(*file);
    file->Finish();
}

void SettingsFile::Report(const std::string& problem, std::string_view consequence) {
    log_->Warn("Settings " + problem + "; " + std::string(consequence));
    allGood_ = false;
}

std::optional<std::string> SettingsFile::String(
    std::string_view key, std::string_view consequence,
    const std::function<bool(std::string_view)>& valid) {
    std::string problem;
    auto value = Fields().String(key, problem, valid);
    if (!value) Report(problem, consequence);
    return value;
}

void SettingsFile::Finish() {
    if (allGood_) log_->Write("Settings " + Name() + ": ok");
}

}  // namespace brasvel
