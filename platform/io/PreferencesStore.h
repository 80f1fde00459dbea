// The persistent preferences store: 32-bit integers by string key, read from memory and saved
// to "prefs.json" in the data folder by the host once per frame when something changed. Saves are
// crash-safe, the previous good file is kept as "prefs.json.bak", and a damaged file is set aside
// (never deleted) so that a bad read can never make a save wipe the player's data. The host saves
// on a writer thread (a save syncs the disk four times, about a millisecond): the frame hands
// over the new content and goes on; saves that pile up meanwhile are coalesced into the newest.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace brasvel {

class Logger;

class PreferencesStore {
  public:
    explicit PreferencesStore(Logger& log) : log_(log) {}
    // Waits for a save still being written.
    ~PreferencesStore();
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
    // happen; the store stays dirty and the next call tries again. Waits for a background save
    // first, so what it writes is always the newest.
    bool Flush();

    // Hands the content over to the writer thread when something changed, and returns at once.
    // A save the writer has not started yet is replaced by this newer one. A failed save makes
    // the store dirty again, so the next call retries it; failures are logged from here, on the
    // calling thread, once per streak as with Flush.
    void SaveInBackground();
    // Returns once the writer has nothing left to write (its log lines then written too).
    void WaitForSaves();

    // A stretch of play that is not the player's own (a recording watched): what is set in it is
    // read back as usual but never saved, and EndScratch puts back every value from its start.
    // What was set before it is saved first, so a kill in the stretch loses nothing of that.
    void BeginScratch();
    void EndScratch();
    bool InScratch() const { return scratchFrom_.has_value(); }

    // From now on nothing is saved (another copy took the folder over); `reason` says why.
    void StopSaving(std::string reason);
    // The file went with its folder: the next save writes the whole store again.
    void SaveAllAgain();

    bool IsDirty() const { return dirty_; }
    int SaveCount() const { return saveCount_.load(); }

    const std::filesystem::path& FilePath() const { return file_; }
    const std::filesystem::path& BackupPath() const { return backup_; }

    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr int kFormatVersion = 1;
    // Far above any real store; a bigger file is damage, not something to load into memory.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;

  private:
    // Lets find() take a string_view without building a std::string per read.
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Map = std::unordered_map<std::string, int, KeyHash, std::equal_to<>>;

    enum class Load { Loaded, Missing, Unreadable, Corrupt };
    // `mayKeepAside`: a file with a skipped key is copied aside before a save can drop the key.
    // `bytes` gets what was read, whether it loaded or not (nullopt when nothing could be).
    Load LoadFile(const std::filesystem::path& path, Map& into, std::optional<std::string>& bytes,
                  std::string& problem, bool mayKeepAside = true);
    void ReportCorrupt(const std::filesystem::path& path, const std::string& problem,
                       const std::optional<std::string>& bytes);
    std::string Serialize() const;
    // Writes the backup (when due) and then `bytes`; lines to log go to `lines`. Runs on the
    // calling thread for Flush and on the writer thread for SaveInBackground, never both at once.
    bool Write(std::string bytes, std::vector<std::string>& lines);
    void WriterLoop();
    // Logs what the writer reported and marks the store dirty again after a failed save.
    void TakeWriterResults(std::unique_lock<std::mutex>& lock);

    Logger& log_;
    std::filesystem::path file_;
    std::filesystem::path backup_;
    Map values_;
    std::optional<Map> scratchFrom_;      // the values at the start of a scratch stretch
    std::string refusal_ = "not opened";  // non-empty: saving would risk data we could not read
    bool dirty_ = false;

    // What is on disk. Written by Write only: by the writer thread while it has work, else by
    // the calling thread (which waits for the writer first).
    std::optional<std::string> lastGood_;  // content of the file now on disk, known to parse
    bool backupMatches_ = false;           // the backup file already holds lastGood_
    bool failing_ = false;                 // inside a streak of failed saves (logged once)
    bool backupFailing_ = false;           // the same for the backup
    std::atomic<int> saveCount_ = 0;

    // The writer thread and what it shares with the calling thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // work arrived, or stop
    std::condition_variable idle_;  // the writer has nothing left
    std::thread writer_;
    std::optional<std::string> queued_;  // newest content not yet taken by the writer
    bool writing_ = false;
    bool stop_ = false;
    bool lastFailed_ = false;  // the last save written failed and no newer one was queued
    std::vector<std::string> writerLines_;
};

}  // namespace brasvel
