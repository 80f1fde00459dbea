// The persistent preferences store: 32-bit integers by string key, read from memory and saved
// to "prefs.json" in the data folder by the host once per frame when something changed. Saves are
// crash-safe, the previous good file is kept as "prefs.json.bak", and a damaged file is set aside
// (never deleted) so that a bad read can never make a save wipe the player's data.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace brasvel {

class Logger;

class PreferencesStore {
  public:
    explicit PreferencesStore(Logger& log) : log_(log) {}
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    // Creates the folder if needed and loads the store from it (or from the backup, or starts
    // empty). Forgets any unsaved value of an earlier Open. With `saving` false (another copy of
    // the game owns the folder) the store only reads: it touches no file, and Flush saves nothing.
    void Open(const std::filesystem::path& dataDir, bool saving = true);

    int GetInt(std::string_view key, int defaultValue) const {
        const auto it = values_.find(key);
        return it == values_.end() ? defaultValue : it->second;
    }
    // Visible to every later read at once; saved by the next Flush.
    void SetInt(std::string_view key, int value);

    // Saves when something changed since the last save. False when a save was due and did not
    // happen; the store stays dirty and the next call tries again.
    bool Flush();

    bool IsDirty() const { return dirty_; }
    int SaveCount() const { return saveCount_; }

    const std::filesystem::path& FilePath() const { return file_; }
    const std::filesystem::path& BackupPath() const { return backup_; }

    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr int kFormatVersion = 1;

  private:
    // Lets find() take a string_view without building a std::string per read.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    enum class Load { Loaded, Missing, Unreadable, Corrupt };
    // `mayKeepAside`: a file with a skipped key is copied aside before a save can drop the key.
    Load LoadFile(const std::filesystem::path& path, Map& into, std::string& bytes,
                  std::string& problem, bool mayKeepAside = true);
    void ReportCorrupt(const std::filesystem::path& path, const std::string& problem);
    std::string Serialize() const;

    Logger& log_;
    std::filesystem::path file_;
    std::filesystem::path backup_;
    Map values_;
    std::optional<std::string> lastGood_;  // content of the file now on disk, known to parse
    bool backupMatches_ = false;           // the backup file already holds lastGood_
    std::string refusal_ = "not opened";   // non-empty: saving would risk data we could not read
    bool dirty_ = false;
    bool failing_ = false;        // inside a streak of failed saves (logged once)
    bool backupFailing_ = false;  // the same for the backup
    int saveCount_ = 0;
};

}  // namespace brasvel
