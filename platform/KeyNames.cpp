/*
 * Accepts a key name only on an exact match, by character range or by a short word list.
 */
#include "platform/KeyNames.h"

#include <algorithm>
#include <array>

namespace fh {

bool IsKeyName(std::string_view name) {
  // An empty name skips this branch and matches no word, so it gives false.
  if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
  static constexpr std::array<std::string_view, 8> kWords = {"Up",    "Down",   "Left",  "Right",
                                                             "Space", "Escape", "Shift", "Return"};
  return std::find(kWords.begin(), kWords.end(), name) != kWords.end();
}

}  // namespace fh
