#include "platform/io/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace brasvel {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::TryLock(const std::filesystem::path& dataDir, std::string& error) {
    Release();
    const std::filesystem::path file = dataDir / kFileName;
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

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock
    fd_ = -1;
}

}  // namespace brasvel
