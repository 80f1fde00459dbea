#include "platform/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace brasvel {

namespace {

// The logger a crash handler or exit writes out. Process-wide by nature: a signal handler
// has no other way to find it.
std::atomic<Logger*> g_crashLogger{nullptr};
std::once_flag g_handlersInstalled;

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // a log that cannot be written is not worth stopping for
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && c != '\t') || u == 0x7f;
}

// A newline written as a backslash and an n, a carriage return as a backslash and an r, any other
// control character as a backslash, an x and two hex digits: a line stays one line, and a
// terminal showing it takes no command from it.
std::string Escaped(std::string_view line) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(line.size() + 8);
    for (const char c : line) {
        if (!IsControl(c)) {
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else {
            const auto u = static_cast<unsigned char>(c);
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        }
    }
    return out;
}

uintmax_t FreeBytesOnDiskOf(int fd) {
    struct statvfs info {};
    if (::fstatvfs(fd, &info) != 0) return UINTMAX_MAX;  // unknown: not a reason to stop
    return static_cast<uintmax_t>(info.f_bavail) * static_cast<uintmax_t>(info.f_frsize);
}

}  // namespace

Logger::Logger() : buffer_(std::make_unique<char[]>(kBufferBytes)) {}

Logger::~Logger() {
    Logger* self = this;
    g_crashLogger.compare_exchange_strong(self, nullptr);
    Flush();
    if (fd_ >= 0) ::close(fd_);
}

void Logger::Write(std::string_view line) {
    Append(line, Level::Debug);
}

void Logger::Warn(std::string_view line) {
    Append(line, Level::Warning);
}

void Logger::SetVerbose(bool on) {
    Flush();  // what was buffered goes where it was meant to
    verbose_ = on;
}

void Logger::Append(std::string_view raw, Level level) {
    std::string escaped;
    std::string_view line = raw;
    if (std::any_of(raw.begin(), raw.end(), IsControl)) {
        escaped = Escaped(raw);
        line = escaped;
    }
    if (capturing_) captured_.emplace_back(line);
    if (echo_ && !verbose_ && level != Level::Debug) {
        // Rare: straight to the terminal, which sees no debug line to keep in order with.
        std::string whole(line);
        whole += '\n';
        WriteAll(STDERR_FILENO, whole.data(), whole.size());
    }
    if (!(echo_ && verbose_) && fd_ < 0) return;
    const size_t need = line.size() + 1;
    if (used_.load(std::memory_order_relaxed) + need > kBufferBytes) Flush();
    if (need > kBufferBytes) {
        // Longer than the whole buffer: straight out, after what came before (just flushed).
        std::string whole(line);
        whole += '\n';
        WriteOut(whole.data(), whole.size());
        return;
    }
    const size_t used = used_.load(std::memory_order_relaxed);
    std::memcpy(buffer_.get() + used, line.data(), line.size());
    buffer_[used + line.size()] = '\n';
    used_.store(used + need, std::memory_order_release);
}

void Logger::WriteError(std::string_view line) {
    Append(line, Level::Error);
    Flush();
}

void Logger::Flush() {
    const size_t used = used_.load(std::memory_order_relaxed);
    if (used == 0) return;
    WriteOut(buffer_.get(), used);
    used_.store(0, std::memory_order_release);
}

void Logger::WriteOut(const char* data, size_t size) {
    if (echo_ && verbose_) WriteAll(STDERR_FILENO, data, size);
    if (fd_ < 0) return;
    RotateIfFull(size);
    if (fd_ < 0 || !DiskHasRoom(size)) return;
    WriteAll(fd_, data, size);
    fileBytes_ += size;
}

bool Logger::DiskHasRoom(size_t incoming) {
    const uintmax_t free = freeSpace_ ? freeSpace_(fd_) : FreeBytesOnDiskOf(fd_);
    // Stopped, the file waits for twice the reserve, so that a disk at the edge does not get a
    // stop and a go-on line every frame.
    const uintmax_t reserve = diskFull_ ? 2 * kReservedDiskBytes : kReservedDiskBytes;
    if (free >= reserve && free - reserve >= incoming) {
        if (diskFull_) {
            diskFull_ = false;
            constexpr std::string_view kLine = "Log file goes on: the disk has room again\n";
            WriteAll(fd_, kLine.data(), kLine.size());
            fileBytes_ += kLine.size();
        }
        return true;
    }
    if (!diskFull_) {
        diskFull_ = true;
        // One short line, so the file says why it ends here, unless the disk is so full that
        // even that line's block is one a save may need.
        constexpr std::string_view kLine =
            "Log file stops: the disk is nearly full and the saves come first\n";
        if (echo_) WriteAll(STDERR_FILENO, kLine.data(), kLine.size());
        if (free >= kReservedDiskBytes / 4) {
            WriteAll(fd_, kLine.data(), kLine.size());
            fileBytes_ += kLine.size();
        }
    }
    return false;
}

void Logger::RotateIfFull(size_t incoming) {
    if (fileBytes_ == 0 || fileBytes_ + incoming <= kMaxFileBytes) return;
    // One earlier copy is kept; the one before it goes.
    ::close(fd_);
    fd_ = -1;
    std::error_code ec;
    std::filesystem::rename(path_, EarlierCopyPath(path_), ec);
    if (ec) std::filesystem::remove(path_, ec);
    OpenFd(nullptr, nullptr);
}

std::filesystem::path Logger::EarlierCopyPath(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy.replace_filename(path.stem().string() + ".1" + path.extension().string());
    return copy;
}

bool Logger::OpenFile(const std::filesystem::path& path, std::string* why, bool* isLink) {
    CloseFile();
    path_ = path;
    return OpenFd(why, isLink);
}

void Logger::CloseFile() {
    Flush();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    diskFull_ = false;
}

bool Logger::OpenFd(std::string* why, bool* isLink) {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (isLink) *isLink = false;
    // O_NONBLOCK: opening a FIFO for writing would otherwise wait for a reader for ever.
    // O_NOFOLLOW: a planted link would make the game append to whatever file it names.
    const int fd = ::open(
        path_.c_str(),
        O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        if (errno == ENXIO) return fail("not a regular file");  // a FIFO without a reader
        if (errno == ELOOP) {
            if (isLink) *isLink = true;
            return fail("a symbolic link, not followed");
        }
        return fail(std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    fd_ = fd;
    fileBytes_ = static_cast<uintmax_t>(info.st_size);
    return true;
}

// ---- exit and crash -------------------------------------------------------------------------

void Logger::FlushOnExitAndCrash() {
    g_crashLogger.store(this);
    std::call_once(g_handlersInstalled, [] {
        std::atexit(&Logger::OnExit);
        struct sigaction action {};
        action.sa_handler = &Logger::OnCrashSignal;
        sigemptyset(&action.sa_mask);
        // Back to the default action once run, so re-raising ends the process as it would have.
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        for (int signal : kCrashSignals) ::sigaction(signal, &action, nullptr);
    });
}

void Logger::WriteBufferRaw() {
    const size_t used = used_.load(std::memory_order_acquire);
    if (used == 0) return;
    if (echo_ && verbose_) WriteAll(STDERR_FILENO, buffer_.get(), used);
    if (fd_ >= 0) WriteAll(fd_, buffer_.get(), used);
    used_.store(0, std::memory_order_release);
}

void Logger::OnCrashSignal(int signal) {
    if (Logger* log = g_crashLogger.exchange(nullptr)) log->WriteBufferRaw();
    ::raise(signal);
}

void Logger::OnExit() {
    if (Logger* log = g_crashLogger.load()) log->Flush();
}

// ---- capture --------------------------------------------------------------------------------

bool Logger::Contains(std::string_view line) const {
    return Count(line) > 0;
}

int Logger::Count(std::string_view line) const {
    return static_cast<int>(std::count(captured_.begin(), captured_.end(), line));
}

}  // namespace brasvel
