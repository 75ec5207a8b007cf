#pragma once
// The game's sounds, made at start from their clip names (the project ships no audio files).
// Pure: the same name always gives the same samples.
//
// Known names: "music" and "menu_music" (loops of about 16 s), "click", "coin", "complete",
// "fail", "jump", "angry", "attack", "bite", "hit", and every animal kind's attack and death
// clips (its row's, made in its row's voice). Any other name gets a short pluck whose pitch
// comes from the name, so distinct clips stay distinct.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fh {

inline constexpr int kSynthRate = 44100;

// Interleaved stereo 16-bit samples at kSynthRate.
std::vector<std::int16_t> SynthesizeClip(std::string_view name);

}  // namespace fh
