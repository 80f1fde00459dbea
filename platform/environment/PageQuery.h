// The options a page address may carry, as in "index.html?scene=1&replay=replays/level01.txt",
// and a shared replay in its fragment ("index.html#watch=1.eNp...").
// An address is outside input, so only these keys are read, each value is checked against a
// small alphabet, and a replay must name a file inside the packaged assets: no address can make
// the game open any other path or reach anything outside the page.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brasvel {

struct PageQuery {
    std::vector<std::string> arguments;  // host options, as on a command line
    std::vector<std::string> rejected;   // one line per part of the address that was ignored
};

// `query` is the address's search part, with or without its leading '?'. A replay's value is a
// path relative to `assetsRoot` ("replays/level01.txt"); it becomes a path under that root.
PageQuery ParsePageQuery(std::string_view query, const std::filesystem::path& assetsRoot);

// `fragment` is the address's part after '#', with or without it: "watch=<a shared replay>"
// (platform/io/SharedReplay.h) gives the replay's text, which the game checks as it opens it
// (and refuses on screen when damaged); any other fragment is one line in `rejected`.
std::optional<std::string> ParsePageFragment(std::string_view fragment,
                                             std::vector<std::string>& rejected);

}  // namespace brasvel
