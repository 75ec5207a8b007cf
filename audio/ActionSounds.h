#pragma once
// The short sounds of what the player does and meets, made on the sound programs of
// audio/Instruments: the wolf's leap ("jump": air swept aside), its snarl ("angry"), its bite
// ("bite": a snarl cut off by the snap of its jaws), a bite landing ("hit": a thud and a tear of
// hide), a plain blow no kind owns ("attack": a snap over a thump), a coin picked up ("coin": two
// strikes of a small bell) and a button's "click" (a short tick of wood). Each is mono, a fraction
// of a second, faded in over a couple of milliseconds and out over its last ten, so it neither
// starts nor ends on a step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// Interleaved stereo 16-bit samples at kSynthRate, both channels alike; empty for a name not
// among ActionClipNames.
std::vector<std::int16_t> ActionClip(std::string_view name);
std::vector<std::string> ActionClipNames();

}  // namespace fh
