#pragma once
// Float buffers being made into clips: mixed, closed into seamless loops, and written as the
// interleaved stereo 16-bit samples SynthesizeClip returns.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fh {

// The index of the sample `seconds` into a clip at kSynthRate.
std::size_t SampleAt(float seconds);
// Both channels alike (a clip the front end places in the world, or a mono one).
std::vector<std::int16_t> MonoPcm(const std::vector<float>& mono);
// A sound heard once, as MonoPcm: its first 2 ms faded in and its last 10 ms out, so it neither
// starts nor stops on a step (a click) wherever its synthesis left off.
std::vector<std::int16_t> OneShotPcm(std::vector<float> mono);
// Two channels of equal length.
std::vector<std::int16_t> StereoPcm(const std::vector<float>& left, const std::vector<float>& right);
// The frames [from, to) of MonoPcm(mono) or StereoPcm(left, right) written into `out`, already
// two samples a frame long: a long clip converted a stretch at a time.
void MonoPcmSpan(const std::vector<float>& mono, std::size_t from, std::size_t to, std::vector<std::int16_t>& out);
void StereoPcmSpan(const std::vector<float>& left, const std::vector<float>& right, std::size_t from, std::size_t to,
                   std::vector<std::int16_t>& out);
// Adds `src` times `gain` into `dst` from sample `at`, growing `dst` as needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain = 1.0f);
// Ramps the first `in` samples up from silence and the last `out` down to it (straight lines, the
// first and the last sample zero), so a clip neither starts nor stops on a step.
void FadeEnds(std::vector<float>& s, std::size_t in, std::size_t out);
// A buffer rendered `fade` samples longer than its loop: the extra tail is cross-faded (equal
// power) over the start and cut off, so the end runs on into the start with no seam.
void CloseLoop(std::vector<float>& s, std::size_t fade);

}  // namespace fh
