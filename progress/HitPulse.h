#pragma once
// The pulse a player feels when a hunt's blow lands: the wolf's bite on an animal, an animal's
// blow on the wolf. Only while the menu's vibration setting is on ("Vibration" 0, the default),
// and only on a run with a Haptics service (the web page on a phone).
#include "platform/Engine.h"

namespace fh {

inline constexpr int kBitePulseMs = 25;  // the wolf's bite lands on an animal
inline constexpr int kBlowPulseMs = 60;  // an animal's blow lands on the wolf

void PulseForHit(Engine& engine, int milliseconds);

}  // namespace fh
