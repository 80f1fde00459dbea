#include "platform/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <vector>

#include "platform/environment/Environment.h"

namespace brasvel {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";
constexpr std::string_view kTempSuffix = "XXXXXX";  // filled in by mkostemp

std::string Describe(std::string_view step, const std::filesystem::path& path, int err) {
    std::string text(step);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::generic_category().message(err);
    return text;
}

bool Fail(std::string* error, std::string_view step, const std::filesystem::path& path, int err) {
    if (error) *error = Describe(step, path, err);
    return false;
}

std::filesystem::path FolderOf(const std::filesystem::path& target) {
    auto folder = target.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder entry itself reaches the disk.
int SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = 0;
    if (::fsync(fd) != 0) err = errno;
    ::close(fd);
    return err;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         std::string* error) {
    if (target.filename().empty()) return Fail(error, "no file name in", target, EINVAL);
    const auto folder = FolderOf(target);

    // Same folder as the target: rename is only atomic within one file system.
    std::string pattern = (folder / target.filename()).string();
    pattern += kTempMarker;
    pattern += kTempSuffix;
    std::vector<char> tempName(pattern.begin(), pattern.end());
    tempName.push_back('\0');
    const int fd = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (fd < 0) return Fail(error, "cannot create a temporary file for", target, errno);
    const std::filesystem::path temp(tempName.data());

    // Any failure before the rename: drop the temporary file, the target is untouched.
    auto abandon = [&](std::string_view step, int err, bool stillOpen) {
        if (stillOpen) ::close(fd);
        ::unlink(temp.c_str());
        return Fail(error, step, target, err);
    };

    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        (void)::fchmod(fd, old.st_mode & 07777);  // keep the mode the file had; 0600 otherwise

    if (!WriteAll(fd, bytes)) return abandon("cannot write", errno, true);
    if (::fsync(fd) != 0) return abandon("cannot sync", errno, true);
    // close can report a deferred write error on some file systems.
    if (::close(fd) != 0) return abandon("cannot close", errno, false);
    if (::rename(temp.c_str(), target.c_str()) != 0) return abandon("cannot replace", errno, false);

    // The new content is in place; without the folder sync it may not survive a power loss.
    environment::FileSaved();
    if (const int err = SyncFolder(folder); err != 0)
        return Fail(error, "replaced, but cannot sync the folder", folder, err);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::error_code* error,
                                         size_t maxBytes) {
    auto fail = [&](int err) -> std::optional<std::string> {
        if (error) *error = std::error_code(err, std::generic_category());
        return std::nullopt;
    };
    // O_NONBLOCK keeps a FIFO in the way from hanging the open; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(errno);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        ::close(fd);
        return fail(err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }

    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        return fail(EFBIG);
    }

    std::string content;
    content.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            return fail(err);
        }
        if (content.size() + static_cast<size_t>(n) > maxBytes) {  // grew while we read
            ::close(fd);
            return fail(EFBIG);
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (error) error->clear();
    return content;
}

std::string WhyNotToRead(const std::filesystem::path& path, uintmax_t maxBytes) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (static_cast<uintmax_t>(info.st_size) > maxBytes)
        return "larger than " + std::to_string(maxBytes) + " bytes";
    return {};
}

namespace {

constexpr int kMaxAsideCopies = 1000;

bool IsTempName(std::string_view name) {
    const size_t marker = name.rfind(kTempMarker);
    return marker != std::string_view::npos && marker > 0 &&
           name.size() == marker + kTempMarker.size() + kTempSuffix.size();
}

std::filesystem::path Numbered(const std::filesystem::path& file, std::string_view marker, int n) {
    std::filesystem::path p = file;
    p += std::string(marker) + std::to_string(n);
    return p;
}

bool IsFree(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() ==
           std::filesystem::file_type::not_found;
}

}  // namespace

int RemoveLeftoverTempFilesIn(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    std::vector<std::filesystem::path> leftovers;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (IsTempName(it->path().filename().string()) && it->is_regular_file(typeError))
            leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const auto& path : leftovers) {
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError)) ++removed;
    }
    return removed;
}

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file,
                                               std::string_view marker, std::string* error) {
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const auto aside = Numbered(file, marker, n);
        if (!IsFree(aside)) continue;
        // Never replacing: a copy that appeared since the check is never overwritten.
        if (environment::RenameNoReplace(file.c_str(), aside.c_str()) == 0) return aside;
        if (errno == EEXIST) continue;
        if (errno == EINVAL && ::rename(file.c_str(), aside.c_str()) == 0)  // no NOREPLACE here
            return aside;
        Fail(error, "cannot keep aside", file, errno);
        return std::nullopt;
    }
    Fail(error, "too many copies kept aside of", file, EEXIST);
    return std::nullopt;
}

std::optional<std::filesystem::path> NewestAside(const std::filesystem::path& file,
                                                 std::string_view marker) {
    const std::string prefix = file.filename().string() + std::string(marker);
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime{};
    int newestNumber = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(file), ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.rfind(prefix, 0) != 0) continue;
        int number = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [ptr, err] = std::from_chars(first, last, number);
        if (err != std::errc() || ptr != last || number < 1) continue;
        std::error_code timeError;
        const auto time = std::filesystem::last_write_time(it->path(), timeError);
        if (timeError) continue;
        if (!newest || time > newestTime || (time == newestTime && number > newestNumber)) {
            newest = it->path();
            newestTime = time;
            newestNumber = number;
        }
    }
    return newest;
}

std::optional<std::filesystem::path> CopyAside(const std::filesystem::path& file,
                                               std::string_view bytes, std::string_view marker,
                                               std::string* error) {
    // A repair killed between its copy and its replace finds the same damage again: one copy
    // of it is enough.
    if (const auto newest = NewestAside(file, marker)) {
        std::error_code ec;
        const auto held = ReadWholeFile(*newest, &ec, bytes.size());
        if (held && *held == bytes) return newest;
    }
    for (int n = 1; n <= kMaxAsideCopies; ++n) {
        const auto aside = Numbered(file, marker, n);
        if (!IsFree(aside)) continue;
        if (!WriteFileAtomically(aside, bytes, error)) return std::nullopt;
        return aside;
    }
    Fail(error, "too many copies kept aside of", file, EEXIST);
    return std::nullopt;
}

int RemoveLeftoverTempFiles(const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    std::error_code ec;
    std::filesystem::directory_iterator it(FolderOf(target), ec), end;
    std::vector<std::filesystem::path> leftovers;
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() != prefix.size() + kTempSuffix.size() || name.rfind(prefix, 0) != 0)
            continue;
        std::error_code typeError;
        if (it->is_regular_file(typeError)) leftovers.push_back(it->path());
    }
    int removed = 0;
    for (const auto& path : leftovers) {
        std::error_code removeError;
        if (std::filesystem::remove(path, removeError)) ++removed;
    }
    return removed;
}

}  // namespace brasvel
