// Horizontal alignment of a line of text inside its box.
#pragma once

namespace brasvel {

enum class TextAlign { Left = 0, Center = 1, Right = 2 };

}  // namespace brasvel
