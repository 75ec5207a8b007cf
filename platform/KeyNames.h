#pragma once
// The key names that Input is fed with: what the front end sends for the keys it reads, and what
// a script's `key` step may name. Compared exactly (case-sensitive): "W", not "w".
//   "A" to "Z", "0" to "9", "Up", "Down", "Left", "Right", "Space", "Escape", "Shift", "Return"
#include <string_view>

namespace fh {

bool IsKeyName(std::string_view name);

// The names above as one line of text, for messages.
inline constexpr std::string_view kKeyNamesText =
    "A to Z, 0 to 9, Up, Down, Left, Right, Space, Escape, Shift, Return";

}  // namespace fh
