// The asset files a scene's text names: quoted relative paths ending in a picture's or a
// sound's extension ("sprites/bg_menu.png"). Used by a page to tell whether a scene's art has
// arrived; a name that merely looks like a path only makes the page wait for its download.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brasvel::environment {

// Each name once, in the order of first appearance.
std::vector<std::string> NamedAssetFiles(std::string_view text);

}  // namespace brasvel::environment
