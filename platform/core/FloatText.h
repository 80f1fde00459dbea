// The text a default stream prints for a float (printf's "%g": six significant digits, trailing
// zeros dropped), without a stream or the general shortest-form machinery. The drawing writes one
// such number to the log every held frame, so this sits on the path of every drawn point.
#pragma once

namespace brasvel {

// Writes the text of `value` at `first` and returns the end, or null when [first, last) is too
// small (32 characters always suffice). Exactly what std::to_chars(first, last, value,
// std::chars_format::general, 6) writes.
char* WriteFloatText(char* first, char* last, float value);

}  // namespace brasvel
