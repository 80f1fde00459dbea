// Shared pieces of the fuzz targets: a private scratch folder per process, and a check that
// aborts with a message (libFuzzer then keeps the input as a crash).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/io/AtomicFile.h"

namespace brasvel::fuzz {

inline const std::filesystem::path& ScratchDir() {
    static const std::filesystem::path dir = [] {
        auto p =
            std::filesystem::temp_directory_path() / ("brasvel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

// A fresh, empty folder under the scratch folder.
inline std::filesystem::path FreshDir(const char* name) {
    const auto dir = ScratchDir() / name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir;
}

[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", int(what.size()), what.data());
    std::abort();
}

inline void Check(bool ok, std::string_view what) {
    if (!ok) Fail(what);
}

inline void WriteOrFail(const std::filesystem::path& path, std::string_view bytes) {
    Check(WriteFileAtomically(path, bytes), "cannot write the input file");
}

}  // namespace brasvel::fuzz
