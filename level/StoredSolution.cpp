#include "level/StoredSolution.h"

#include <cstdio>

namespace brasvel {

std::filesystem::path StoredSolutionFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    return std::filesystem::path("replays") / name;
}

}  // namespace brasvel
