#include "platform/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/environment/Environment.h"
#include "platform/io/AtomicFile.h"

namespace brasvel {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::TryLock(const std::filesystem::path& dataDir, std::string& error) {
    Release();
    const std::filesystem::path file = dataDir / kFileName;
    struct stat found {};
    if (::lstat(file.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        // Left as it is, it would keep every later run from saving.
        std::string why;
        const auto aside = MoveAside(file, ".corrupt-", &why);
        if (!aside) {
            error = file.string() + " is not a regular file and " + why;
            return false;
        }
        // Another copy starting at the same moment may have mended it first: what was moved is
        // then its lock file, which goes back, and the lock below finds it taken.
        struct stat moved {};
        if (::lstat(aside->c_str(), &moved) == 0 && S_ISREG(moved.st_mode))
            (void)environment::RenameNoReplace(aside->c_str(), file.c_str());
    }
    // O_NOFOLLOW and the type check keep a planted link or FIFO from steering the open.
    const int fd =
        ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::generic_category().message(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = file.string() + " is not a regular file";
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        error = err == EWOULDBLOCK
                    ? "in use by another running copy of the game"
                    : "cannot lock " + file.string() + ": " + std::generic_category().message(err);
        return false;
    }
    fd_ = fd;
    return true;
}

bool DataFolderLock::StillHeld(const std::filesystem::path& dataDir) const {
    if (fd_ < 0) return false;
    struct stat held {};
    struct stat there {};
    const std::filesystem::path file = dataDir / kFileName;
    if (::fstat(fd_, &held) != 0 || ::lstat(file.c_str(), &there) != 0) return false;
    return held.st_dev == there.st_dev && held.st_ino == there.st_ino;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

}  // namespace brasvel
