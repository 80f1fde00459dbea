// Shared test scaffolding: a temporary folder that cleans itself up, and small file helpers.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace brasvel::test {

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() /
                ("brasvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& rel) const { return path_ / rel; }

    void Write(const std::string& rel, const std::string& text) const {
        auto p = path_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

  private:
    std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Assets at `to` that are `from`'s, linked, but for a scenes folder of its own holding copies
// of `from`'s scenes, for a test to change one level and play the rest as shipped.
inline void AssetsWithOwnScenes(const std::filesystem::path& from,
                                const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(from))
        if (entry.path().filename() != "scenes")
            fs::create_directory_symlink(entry.path(), to / entry.path().filename());
    fs::create_directories(to / "scenes");
    for (const auto& entry : fs::directory_iterator(from / "scenes"))
        fs::copy_file(entry.path(), to / "scenes" / entry.path().filename());
}

}  // namespace brasvel::test
