// Crash-safe whole-file replace and whole-file read. A save writes a temporary file next to the
// target, syncs it, renames it over the target and syncs the folder, so a crash or power loss at
// any moment leaves either the old or the new content, never a torn file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace brasvel {

// Replaces `target` with `bytes`. On failure returns false, puts a short reason in `error` (when
// given), removes its temporary file and leaves the old target as it was. A true result means the
// new content is on disk. A new file gets mode 0600; a replaced file keeps its mode.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error = nullptr);

// The whole content of `path`, or nullopt when it cannot be read; `error` (when given) then tells
// why, so that a missing file (std::errc::no_such_file_or_directory) can be told apart from one
// that exists but cannot be read. A file above `maxBytes` fails with std::errc::file_too_large.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path,
                                         std::error_code* error = nullptr,
                                         size_t maxBytes = SIZE_MAX);

// Art, sounds and fonts are a few MB at most; a larger one is a mistake, not something to decode.
constexpr uintmax_t kMaxAssetFileBytes = 64 * 1024 * 1024;

// Why a file that a library opens by name (an image, a sound, a font) must not be opened: it
// would block on a FIFO, read a device without end or load a file larger than memory. Checked
// without opening it: "not a regular file" or "larger than N bytes"; empty when it will do or
// cannot be found (the library then reports it missing, as it always has).
std::string WhyNotToRead(const std::filesystem::path& path,
                         uintmax_t maxBytes = kMaxAssetFileBytes);

// Removes the temporary files that a writer killed before its rename left next to `target`.
// Returns how many it removed. Call it only while no other writer of `target` is running.
int RemoveLeftoverTempFiles(const std::filesystem::path& target);

// Removes every temporary file of a killed writer in `folder`, whichever target it was for.
// Call it only while this process owns the folder (see DataFolderLock).
int RemoveLeftoverTempFilesIn(const std::filesystem::path& folder);

// Renames `file` to "<file><marker><n>" under the first n from 1 that is free, so that an earlier
// copy kept aside is never overwritten. The new path, or nullopt with `error` set.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view marker,
                                               std::string* error = nullptr);
// Writes `bytes` (crash-safe) to "<file><marker><n>" under the first free n from 1; `file`
// itself is left as it is, for a crash-safe replace after it. When the newest copy already
// holds these bytes (a repair cut short before its replace), that copy is returned instead.
std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                               std::string_view bytes, std::string_view marker,
                                               std::string* error = nullptr);
// The newest "<file><marker><n>" (latest modification, then highest n), or nullopt.
std::optional<std::filesystem::path> NewestAside(const std::filesystem::path& file,
                                                 std::string_view marker);

}  // namespace brasvel
