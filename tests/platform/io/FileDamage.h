// Ways a file the game reads can be wrong without being a bad text: replaced by a FIFO or a
// link to an endless device, grown past any limit (sparse, so no disk is spent), or given a
// version that an int reads as 1. Shared by the tests of every reader that must refuse them.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/TestSupport.h"

namespace brasvel::test {

inline void ReplaceByFifo(const std::filesystem::path& p) {
    std::filesystem::remove(p);
    ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
}

inline void ReplaceByEndlessDevice(const std::filesystem::path& p) {
    std::filesystem::remove(p);
    std::filesystem::create_symlink("/dev/zero", p);
}

inline void GrowTo3GiB(const std::filesystem::path& p) {
    std::filesystem::resize_file(p, uintmax_t{3} << 30);
}

// "version": 1 becomes 4294967297 (2^32 + 1).
inline void WrapVersion(const std::filesystem::path& p) {
    std::string text = ReadText(p);
    const size_t key = text.find("\"version\"");
    ASSERT_NE(key, std::string::npos);
    const size_t one = text.find('1', key);
    ASSERT_NE(one, std::string::npos);
    text.replace(one, 1, "4294967297");
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace brasvel::test
