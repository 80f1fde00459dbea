// The debug log: short fixed lines, one per call, to a log file, and the warnings and errors
// (every line when verbose) to standard error. Lines are gathered in a buffer and written once
// per frame (the host flushes at the end of each one), at once for an error, on exit and from a
// crash-signal handler, so a line per frame costs no system call of its own and no line is lost
// in a crash. Control characters are written escaped, so no text a line carries can forge
// another line. The file is kept under kMaxFileBytes by moving it aside to one earlier copy
// ("log.txt" -> "log.1.txt"), and stops growing while its disk has less than
// kReservedDiskBytes free: the saves come first. Tests capture the lines to assert on them.
// Nothing in the game reads the log back.
#pragma once

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FloatText.h"

namespace brasvel {

class Logger {
  public:
    static constexpr size_t kBufferBytes = 64 * 1024;
    static constexpr uintmax_t kMaxFileBytes = 1024 * 1024;
    // Free space left on the log file's disk for the saves, which need a few kilobytes.
    static constexpr uintmax_t kReservedDiskBytes = 1024 * 1024;
    // Free bytes on the disk of an open file.
    using FreeSpaceProbe = std::function<uintmax_t(int fd)>;

    Logger();
    ~Logger();  // flushes
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    void Write(std::string_view line);
    // Something the player or the developer should know of (a damaged file, a setting that is
    // off): shown on standard error as well.
    void Warn(std::string_view line);
    // A failure: written out at once, with everything before it.
    void WriteError(std::string_view line);

    // Writes "prefix" followed by the value's default text form (as a stream prints it).
    template <class T>
    void Write(std::string_view prefix, const T& value) {
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool> &&
                      !std::is_same_v<T, char>) {
            // A number per held frame: no stream to build each time. %g with 6 digits is
            // what a stream prints by default.
            char text[256];
            const size_t n = std::min(prefix.size(), sizeof text - 64);
            std::memcpy(text, prefix.data(), n);
            char* end = nullptr;
            if constexpr (std::is_same_v<T, float>) {
                end = WriteFloatText(text + n, text + sizeof text, value);
            } else {
                std::to_chars_result r;
                if constexpr (std::is_floating_point_v<T>)
                    r = std::to_chars(text + n, text + sizeof text, value,
                                      std::chars_format::general, 6);
                else
                    r = std::to_chars(text + n, text + sizeof text, value);
                if (r.ec == std::errc()) end = r.ptr;
            }
            if (n == prefix.size() && end) {
                Write(std::string_view(text, static_cast<size_t>(end - text)));
                return;
            }
        }
        std::ostringstream out;
        out << prefix << value;
        Write(out.str());
    }

    // Writes out the buffered lines: one write per destination.
    void Flush();

    // Off: nothing reaches standard error.
    void SetEchoToStderr(bool on) { echo_ = on; }
    // On: every line reaches standard error, not only warnings and errors.
    void SetVerbose(bool on);
    // Appends to a regular file (created if missing). False, with the reason in `why`, for
    // anything else: a link is never followed, and a FIFO, a device or a folder is refused
    // without blocking on it. `isLink` (when given) says whether a link was refused.
    bool OpenFile(const std::filesystem::path& path, std::string* why = nullptr,
                  bool* isLink = nullptr);
    // Replaces the free-space query (tests).
    void SetFreeSpaceProbe(FreeSpaceProbe probe) { freeSpace_ = std::move(probe); }
    // The name the file is moved to when it grows too large: "log.txt" -> "log.1.txt".
    static std::filesystem::path EarlierCopyPath(const std::filesystem::path& path);

    // Makes this logger's buffer reach its destinations when the process exits or dies of a
    // crash signal (segmentation fault, abort, bus error, bad arithmetic, illegal instruction).
    // One logger at a time: the newest call wins; it stops when this logger is destroyed.
    void FlushOnExitAndCrash();

    // Every line written from now on is kept in memory (tests).
    void StartCapture() { capturing_ = true; }
    const std::vector<std::string>& Captured() const { return captured_; }
    bool Contains(std::string_view line) const;
    int Count(std::string_view line) const;
    void ClearCaptured() { captured_.clear(); }

  private:
    static void OnCrashSignal(int signal);
    static void OnExit();
    enum class Level { Debug, Warning, Error };
    void Append(std::string_view line, Level level);
    // Async-signal-safe: only write(2) of what is buffered.
    void WriteBufferRaw();
    void WriteOut(const char* data, size_t size);
    void RotateIfFull(size_t incoming);
    // False while the disk keeps too little free for the saves; says so once per such spell.
    bool DiskHasRoom(size_t incoming);
    bool OpenFd(std::string* why, bool* isLink);
    void CloseFile();

    bool echo_ = true;
    bool verbose_ = false;
    bool diskFull_ = false;  // the file stopped growing for want of free space
    FreeSpaceProbe freeSpace_;
    bool capturing_ = false;
    int fd_ = -1;
    std::filesystem::path path_;
    uintmax_t fileBytes_ = 0;
    std::unique_ptr<char[]> buffer_;
    // Bytes of whole lines in buffer_; a crash handler reads it, so it is updated only after
    // the bytes are in place.
    std::atomic<size_t> used_ = 0;
    std::vector<std::string> captured_;
};

}  // namespace brasvel
