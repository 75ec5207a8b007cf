#pragma once
// The score's stings, short phrases on its own instruments and room: "sting_kill" (a quick
// rising figure), "sting_unlock" (a bright arpeggio over a held chord), "complete" (the hunt won:
// a major flourish and a held chord) and "fail" (the hunt lost: a falling minor line over a low
// drum). Each is about 2 to 4 s with its tail.
#include <cstdint>
#include <string_view>
#include <vector>

namespace fh {

bool IsSting(std::string_view clip);
// Interleaved stereo 16-bit at kSynthRate; empty for a name that is no sting.
std::vector<std::int16_t> SynthesizeSting(std::string_view clip);

}  // namespace fh
