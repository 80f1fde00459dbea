// Where a level's stored three-star solution lives: a replay under the assets, written by the
// solver and read by the hint, the tests and the tools.
#pragma once

#include <filesystem>

namespace brasvel {

// "replays/levelNN.txt", relative to the assets folder.
std::filesystem::path StoredSolutionFile(int level);

}  // namespace brasvel
