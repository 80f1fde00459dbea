// The star record file "stars.xml" in the data folder: one <level> entry per level (a <number>
// and a <stars> element), found with "//levels/level". Loads tolerate a byte-order mark and
// report every fault (missing, unreadable, malformed, a bad entry) as an error text; saves
// replace the file atomically, so a crash mid-save keeps the previous stars. Open mends a
// damaged file without ever dropping a star that can still be read.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <system_error>
#include <vector>

namespace brasvel {

class StarsFile {
  public:
    static constexpr int kLevelCount = 45;
    static constexpr int kMaxStarsPerLevel = 3;
    static constexpr const char* kFileName = "stars.xml";
    static constexpr const char* kEntryPath = "//levels/level";
    // A damaged file is kept as "stars.xml.corrupt-<n>".
    static constexpr const char* kAsideMarker = ".corrupt-";
    // The real record is about 3 KB; anything past this is damage, not something to parse.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // The file inside `dataDir`; empty when there is no data folder.
    static std::filesystem::path PathIn(const std::filesystem::path& dataDir);

    // A fresh record: levels 1 to kLevelCount, 0 stars each.
    void MakeInitial();
    // Loads and selects the entries. False, with `error` set, when the file is missing,
    // unreadable or not well-formed XML; the record is then empty.
    bool Load(const std::filesystem::path& path, std::string& error);
    // Loads the record for use, mending what a crash, a full disk or a hand can do to it: a
    // missing file is made again, and a damaged one (unreadable, malformed, entries not levels
    // 1 to kLevelCount in order, a count that is not a decimal integer) is kept aside as
    // "stars.xml.corrupt-<n>" and replaced by a sound one with every star that could still be
    // read; a missing file with such a copy beside it is made again with the stars of the newest
    // copy. The damaged file is replaced only once its copy is made, in one crash-safe step.
    // With `mayWrite` false (another copy owns the folder) the mended record stays in
    // memory. Each step taken is appended to `notes`. False only without a data folder.
    bool Open(const std::filesystem::path& path, bool mayWrite, std::vector<std::string>& notes);
    // Writes the whole record over `path` (crash-safe). False, with `error` set, on failure.
    bool Save(const std::filesystem::path& path, std::string& error) const;

    size_t EntryCount() const { return entries_.size(); }
    // Entry i's first child as a decimal integer (the level number).
    bool ReadNumber(size_t i, int& out, std::string& error) const;
    // The first child's next sibling as a decimal integer; a count outside 0 to
    // kMaxStarsPerLevel reads as the nearest valid one, and `outOfRange` (when given) says so.
    bool ReadStars(size_t i, int& out, std::string& error, bool* outOfRange = nullptr) const;
    // The highest level with at least one star, or 0.
    int HighestLevelWithStars() const;
    // Replaces the content of entry i's stars element; false when the entry has none.
    bool WriteStars(size_t i, int stars);

  private:
    pugi::xml_node NumberNode(size_t i) const;
    pugi::xml_node StarsNode(size_t i) const;
    void SelectEntries();
    // Load, but a malformed file leaves the tree parsed up to its fault. `bytesRead` gets what
    // was read (nullopt when nothing could be).
    bool Parse(const std::filesystem::path& path, std::string& error,
               std::optional<std::string>* bytesRead = nullptr);
    // Empty when every entry is level i + 1 with a decimal count; otherwise what is wrong.
    std::string CheckEntries() const;
    // The best count of each level 1..kLevelCount that the (possibly partial) tree still holds.
    std::vector<int> RecoverStars() const;

    pugi::xml_document doc_;
    std::error_code readError_;  // why the last Parse could not read the file
    bool saveRefused_ = false;   // Open found a file it cannot read: never save over it
    pugi::xpath_node_set entries_;
};

}  // namespace brasvel
