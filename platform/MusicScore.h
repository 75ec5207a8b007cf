#pragma once
// Marks a looping SoundSource on the same object as the game's score: while that source plays,
// the front end streams music composed in code (seeded by `seed`) instead of a clip, in the mood
// set here. A mood change is heard from the next bar line, the old mood's notes ringing out
// under the new one's. Game code sets the mood; it never sees samples.
#include <cstdint>

#include "platform/Component.h"

namespace fh {

enum class MusicMood : std::uint8_t {
  Theme,    // the menu's
  Explore,  // a hunt going its way
  Danger,   // a bear on the wolf's heels, or the wolf badly hurt
};

class MusicScore : public Component {
  FH_COMPONENT(MusicScore)
 public:
  MusicScore() = default;
  MusicScore(MusicMood m, std::uint32_t s) : mood(m), seed(s) {}

  MusicMood mood = MusicMood::Theme;
  // The same seed composes the same music; read when the source starts playing.
  std::uint32_t seed = 1;
};

}  // namespace fh
