#pragma once
// The game's sounds, made at start from their clip names (the project ships no audio files).
// Pure: the same name always gives the same samples.
//
// Known names: the wolf's and the interface's short sounds (audio/ActionSounds: "jump", "angry",
// "bite", "hit", "attack", "coin", "click"), the score's stings (audio/Stings: "complete",
// "fail", "sting_kill", "sting_unlock"), and the world's sounds: every animal kind's voice
// (audio/AnimalCalls: its calls, alarm, wind-up, blow and death, made in its row's voice), the
// footfalls (audio/StepClips) and the grounds' ambience (audio/AmbienceClips), by the names of
// audio/ClipNames. Any other name gets a short pluck whose pitch comes from the name, so
// distinct clips stay distinct; the music sources' names ("music", "menu_music") are among them,
// as those sources carry the score (platform/MusicScore), which the front end streams instead.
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
