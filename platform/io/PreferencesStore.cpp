#include "platform/io/PreferencesStore.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/AtomicFile.h"
#include "platform/io/JsonDocument.h"

namespace brasvel {

namespace {

using Json = nlohmann::json;

constexpr std::string_view kBackupSuffix = ".bak";
constexpr std::string_view kAsideMarker = ".corrupt-";

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += std::string(suffix);
    return result;
}

std::optional<int> AsInt32(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(v);
    } else if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    return std::nullopt;
}

}  // namespace

PreferencesStore::~PreferencesStore() {
    WaitForSaves();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
}

void PreferencesStore::Open(const std::filesystem::path& dataDir, bool saving) {
    WaitForSaves();  // a save for the folder opened before must not land after this load
    file_ = dataDir / kFileName;
    backup_ = WithSuffix(file_, kBackupSuffix);
    values_.clear();
    scratchFrom_.reset();
    lastGood_.reset();
    backupMatches_ = false;
    refusal_.clear();
    dirty_ = false;
    failing_ = false;
    backupFailing_ = false;

    if (!saving) {
        // Whatever is on disk belongs to the copy that owns the folder: read it, change nothing.
        refusal_ = "the data folder is in use by another copy";
        Map loaded;
        std::optional<std::string> bytes;
        std::string problem;
        if (LoadFile(file_, loaded, bytes, problem, false) == Load::Loaded ||
            LoadFile(backup_, loaded, bytes, problem, false) == Load::Loaded)
            values_ = std::move(loaded);
        return;
    }

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec)
        log_.Warn("Preferences folder cannot be created: " + dataDir.string() + ": " +
                  ec.message());
    // Only a writer killed mid-save leaves these; nothing else writes here while we start.
    RemoveLeftoverTempFiles(file_);
    RemoveLeftoverTempFiles(backup_);

    Map loaded;
    std::optional<std::string> bytes;
    std::string problem;
    const Load main = LoadFile(file_, loaded, bytes, problem);
    if (main == Load::Loaded) {
        values_ = std::move(loaded);
        lastGood_ = std::move(bytes);
        return;
    }
    if (main == Load::Unreadable) {
        // Saving now would replace a file that may hold good data we merely failed to read.
        log_.Warn("Preferences file cannot be read, saving is off: " + file_.string() + ": " +
                  problem);
        refusal_ = "cannot read " + file_.string();
    } else if (main == Load::Corrupt) {
        ReportCorrupt(file_, problem, bytes);
    }

    loaded.clear();
    problem.clear();
    bytes.reset();
    switch (LoadFile(backup_, loaded, bytes, problem)) {
        case Load::Loaded:
            values_ = std::move(loaded);
            lastGood_ = std::move(bytes);
            backupMatches_ = true;
            log_.Warn("Preferences restored from backup: " + backup_.string());
            return;
        case Load::Missing:
            if (main != Load::Missing) log_.Warn("Preferences start from defaults: no backup");
            return;
        case Load::Unreadable:
            log_.Warn("Preferences backup cannot be read, saving is off: " + backup_.string() +
                      ": " + problem);
            refusal_ = "cannot read " + backup_.string();
            return;
        case Load::Corrupt:
            ReportCorrupt(backup_, problem, bytes);
            log_.Warn("Preferences start from defaults: backup unusable");
            return;
    }
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    if (it != values_.end()) {
        if (it->second == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    if (!scratchFrom_) dirty_ = true;
}

void PreferencesStore::BeginScratch() {
    if (scratchFrom_) return;
    Flush();
    scratchFrom_ = values_;
}

void PreferencesStore::EndScratch() {
    if (!scratchFrom_) return;
    values_ = std::move(*scratchFrom_);
    scratchFrom_.reset();
}

void PreferencesStore::StopSaving(std::string reason) {
    WaitForSaves();
    refusal_ = std::move(reason);
}

void PreferencesStore::SaveAllAgain() {
    WaitForSaves();
    backupMatches_ = false;
    dirty_ = true;
}

bool PreferencesStore::Flush() {
    WaitForSaves();
    if (!dirty_ || scratchFrom_) return true;
    if (!refusal_.empty()) {
        if (!failing_) log_.Warn("Preferences not saved (" + refusal_ + "): " + file_.string());
        failing_ = true;
        return false;
    }
    std::vector<std::string> lines;
    const bool saved = Write(Serialize(), lines);
    for (const std::string& line : lines) log_.Warn(line);
    if (saved) dirty_ = false;
    return saved;
}

void PreferencesStore::SaveInBackground() {
    {
        std::unique_lock lock(mutex_);
        TakeWriterResults(lock);
    }
    if (!dirty_ || scratchFrom_) return;
    if (!refusal_.empty()) {
        Flush();  // refused at once, and logged once, as a direct save would be
        return;
    }
    std::string bytes = Serialize();
    dirty_ = false;
    {
        std::lock_guard lock(mutex_);
        queued_ = std::move(bytes);  // replaces a save the writer has not taken yet
        lastFailed_ = false;
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    wake_.notify_one();
}

void PreferencesStore::WaitForSaves() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !queued_ && !writing_; });
    TakeWriterResults(lock);
}

void PreferencesStore::TakeWriterResults(std::unique_lock<std::mutex>& lock) {
    std::vector<std::string> lines = std::move(writerLines_);
    writerLines_.clear();
    if (lastFailed_ && !queued_ && !writing_) dirty_ = true;  // try again with the next save
    lastFailed_ = false;
    lock.unlock();
    for (const std::string& line : lines) log_.Warn(line);
    lock.lock();
}

void PreferencesStore::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return queued_ || stop_; });
        if (!queued_) return;  // stopping with nothing left
        std::string bytes = std::move(*queued_);
        queued_.reset();
        writing_ = true;
        lock.unlock();
        std::vector<std::string> lines;
        const bool saved = Write(std::move(bytes), lines);
        lock.lock();
        writing_ = false;
        writerLines_.insert(writerLines_.end(), lines.begin(), lines.end());
        lastFailed_ = !saved && !queued_;  // a newer save queued meanwhile retries anyway
        if (!queued_) idle_.notify_all();
    }
}

bool PreferencesStore::Write(std::string bytes, std::vector<std::string>& lines) {
    // The file on disk is about to be replaced: keep it as the backup first. A failed backup
    // does not stop the save, which only makes the backup older.
    if (lastGood_ && !backupMatches_) {
        std::string error;
        if (WriteFileAtomically(backup_, *lastGood_, &error)) {
            backupMatches_ = true;
            backupFailing_ = false;
        } else if (!backupFailing_) {
            lines.push_back("Preferences backup not written: " + error);
            backupFailing_ = true;
        }
    }

    std::string error;
    if (!WriteFileAtomically(file_, bytes, &error)) {
        if (!failing_) lines.push_back("Preferences not saved: " + error);
        failing_ = true;
        return false;
    }
    if (failing_) lines.push_back("Preferences saved again: " + file_.string());
    failing_ = false;
    lastGood_ = std::move(bytes);
    backupMatches_ = false;
    ++saveCount_;
    return true;
}

PreferencesStore::Load PreferencesStore::LoadFile(const std::filesystem::path& path, Map& into,
                                                  std::optional<std::string>& bytes,
                                                  std::string& problem, bool mayKeepAside) {
    std::error_code ec;
    auto content = ReadWholeFile(path, &ec, kMaxFileBytes);
    if (!content) {
        if (ec == std::errc::no_such_file_or_directory) return Load::Missing;
        if (ec == std::errc::file_too_large) {
            problem = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return Load::Corrupt;
        }
        problem = ec.message();
        return Load::Unreadable;
    }
    bytes = std::move(content);  // a damaged file is copied aside from these
    const std::string& text = *bytes;
    if (text.empty()) {
        problem = "empty file";
        return Load::Corrupt;
    }

    // Only "version" and the integers under "values" matter. Deeper containers are dropped while
    // parsing so that a hostile nesting depth cannot overflow the stack later; a key of "values"
    // that held one is reported like any other value that is not an integer.
    constexpr JsonDocument::Format kFormat{kFormatVersion, kMaxFileBytes, 1, true};
    auto parsed = JsonDocument::Parse(text, path.string(), kFormat, problem);
    if (!parsed) return Load::Corrupt;
    std::vector<std::string> skipped;
    for (const std::string& dropped : parsed->Dropped())
        if (dropped.starts_with("values/")) skipped.push_back(dropped.substr(7));
    const Json& doc = parsed->Root();
    const auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) {
        problem = "no \"values\" object";
        return Load::Corrupt;
    }

    for (const auto& [key, value] : values->items()) {
        if (const auto number = AsInt32(value))
            into.insert_or_assign(key, *number);
        else if (!value.is_discarded())  // a dropped container was noted while parsing
            skipped.push_back(key);
    }
    for (const auto& key : skipped)
        log_.Warn("Preferences key skipped, not a 32-bit integer: \"" + key + "\" in " +
                  path.string());
    if (!skipped.empty() && mayKeepAside) {
        // The next saves drop what was skipped: keep the file as it was, like a damaged one.
        std::string why;
        if (const auto aside = CopyAside(path, text, kAsideMarker, &why)) {
            log_.Warn("Preferences file had skipped keys: " + path.string() +
                      ", a copy kept aside as " + aside->filename().string());
        } else {
            log_.Warn(
                "Preferences file had skipped keys and cannot be kept aside, saving is off: " +
                why);
            refusal_ = "cannot keep aside " + path.string();
        }
    }
    return Load::Loaded;
}

void PreferencesStore::ReportCorrupt(const std::filesystem::path& path, const std::string& problem,
                                     const std::optional<std::string>& bytes) {
    // Copied aside under the first free number, so earlier bad copies are never overwritten; the
    // file itself stays until a save replaces it in one step, so a kill never leaves none. What
    // could not be read whole (past the size limit) holds nothing to keep but itself.
    std::string why;
    const auto aside =
        bytes ? CopyAside(path, *bytes, kAsideMarker, &why) : MoveAside(path, kAsideMarker, &why);
    if (aside) {
        log_.Warn("Preferences file corrupt (" + problem + "): " + path.string() +
                  ", kept aside as " + aside->filename().string());
        return;
    }
    // It stays where it is; a save would replace it, so none happens this run.
    log_.Warn("Preferences file corrupt (" + problem +
              ") and cannot be kept aside, saving is off: " + path.string());
    refusal_ = "cannot keep aside " + path.string();
}

std::string PreferencesStore::Serialize() const {
    Json values = Json::object();
    for (const auto& [key, value] : values_) values[key] = value;
    const Json doc = {{"version", kFormatVersion}, {"values", std::move(values)}};
    // Keys are ours, but a key that is not UTF-8 must not make the save throw.
    return doc.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace brasvel
