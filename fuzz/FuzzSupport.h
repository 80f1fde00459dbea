// Shared pieces of the fuzz targets: a private scratch folder per process, and a check that
// aborts with a message (libFuzzer then keeps the input as a crash).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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

// For LLVMFuzzerInitialize: a run not given -max_len gets `limit`, the real size limit of the
// file the target reads, so that inputs can grow as large as a file the game accepts (a flat
// cap below it cannot reach, say, a star file nested 250,000 elements deep). libFuzzer reads
// its flags after this hook, from the argument list left here.
inline void DefaultMaxLen(int* argc, char*** argv, size_t limit) {
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).rfind("-max_len=", 0) == 0) return;
    // The new list outlives the hook: libFuzzer keeps reading it for the whole run.
    static std::vector<std::string> words;
    static std::vector<char*> list;
    words.assign(*argv, *argv + *argc);
    words.insert(words.begin() + 1, "-max_len=" + std::to_string(limit));
    list.clear();
    for (std::string& w : words) list.push_back(w.data());
    list.push_back(nullptr);
    *argc = static_cast<int>(words.size());
    *argv = list.data();
    std::fprintf(stderr, "fuzz: -max_len=%zu, the size limit of the file this target reads\n",
                 limit);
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
