#pragma once
// The game's sounds, made at start from their clip names (the project ships no audio files).
// Pure: the same name always gives the same samples.
//
// Known names: "music" and "menu_music" (loops of about 16 s, heard only from a music source
// without a score: the game's carry one, see platform/MusicScore), "click", "coin", "complete",
// "fail", "jump", "angry", "attack", "bite", "hit"; the world's sounds: every animal kind's voice
// (audio/AnimalCalls: its calls, alarm, wind-up, blow and death, made in its row's voice), the
// footfalls (audio/StepClips) and the grounds' ambience (audio/AmbienceClips), by the names of
// audio/ClipNames. Any other name gets a short pluck whose pitch comes from the name, so
// distinct clips stay distinct.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

inline constexpr int kSynthRate = 44100;

// Interleaved stereo 16-bit samples at kSynthRate.
std::vector<std::int16_t> SynthesizeClip(std::string_view name);

// Every name above that the game plays (what making them all up front makes).
std::vector<std::string> AllClipNames();

}  // namespace fh
