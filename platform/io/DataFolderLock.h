// One running game per data folder. Two copies saving into one folder would each replace the
// other's whole files and delete each other's temporary files; the first copy holds an
// exclusive lock on a small file in the folder, which the system drops when the process ends
// in any way, so a killed game never leaves the folder locked. A lock file that is not a
// regular file (a link, a folder, a FIFO) is damage: it is kept aside and a new one made.
#pragma once

#include <filesystem>
#include <string>

namespace brasvel {

class DataFolderLock {
  public:
    static constexpr const char* kFileName = "brasvel.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock without waiting. False with `error` set when another process holds it or
    // the lock file cannot be opened (a read-only folder, say).
    bool TryLock(const std::filesystem::path& dataDir, std::string& error);
    bool Held() const { return fd_ >= 0; }
    // Held, and the lock file in `dataDir` is still the one locked: false once the folder or
    // the file was removed (or replaced), when a new copy could lock a new file there.
    bool StillHeld(const std::filesystem::path& dataDir) const;
    void Release();

  private:
    int fd_ = -1;
};

}  // namespace brasvel
