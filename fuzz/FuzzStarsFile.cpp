// The star file as found on disk: any bytes are mended without a crash into a sound record,
// and that record's stars survive write, save and reload unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "level/StarsFile.h"

using namespace brasvel;

namespace {

std::vector<int> StarsOf(const StarsFile& file) {
    std::vector<int> stars;
    std::string error;
    for (size_t i = 0; i < file.EntryCount(); ++i) {
        int n = -1, s = -1;
        fuzz::Check(file.ReadNumber(i, n, error) && n == int(i) + 1, "entry number after Open");
        fuzz::Check(file.ReadStars(i, s, error), "entry stars after Open");
        fuzz::Check(s >= 0 && s <= StarsFile::kMaxStarsPerLevel, "stars out of range");
        stars.push_back(s);
    }
    return stars;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::DefaultMaxLen(argc, argv, StarsFile::kMaxFileBytes);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto dir = fuzz::FreshDir("stars");
    const auto path = StarsFile::PathIn(dir);
    fuzz::WriteOrFail(path, std::string(reinterpret_cast<const char*>(data), size));

    // Whatever could be read of the input must be read back from the mended file.
    StarsFile raw;
    std::string error;
    const bool parsed = raw.Load(path, error);

    std::vector<std::string> notes;
    StarsFile file;
    fuzz::Check(file.Open(path, true, notes), "Open with a data folder");
    fuzz::Check(file.EntryCount() == StarsFile::kLevelCount, "mended record has every level");
    std::vector<int> stars = StarsOf(file);
    if (parsed && notes.empty()) {
        // A sound file: each entry as read directly.
        for (size_t i = 0; i < stars.size(); ++i) {
            int s = -1;
            fuzz::Check(raw.ReadStars(i, s, error) && s == stars[i], "sound file read differently");
        }
    }

    // A win's write, then save and reload: the same stars.
    const size_t level = size % StarsFile::kLevelCount;
    const int won = size > 0 ? data[size - 1] % (StarsFile::kMaxStarsPerLevel + 1) : 0;
    fuzz::Check(file.WriteStars(level, won), "write a sound entry");
    stars[level] = won;
    fuzz::Check(file.Save(path, error), "save into our own folder");
    StarsFile back;
    fuzz::Check(back.Load(path, error), "reload what we saved");
    fuzz::Check(back.EntryCount() == StarsFile::kLevelCount, "saved record lost entries");
    fuzz::Check(StarsOf(back) == stars, "stars changed through save and reload");
    notes.clear();
    StarsFile reopened;
    reopened.Open(path, true, notes);
    fuzz::Check(notes.empty(), "a saved record was seen as damaged");
    return 0;
}
