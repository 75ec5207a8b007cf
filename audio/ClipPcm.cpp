/*
 * Turns float buffers into interleaved 16-bit stereo, two samples a frame. Mixing, fading and loop
 * closing change the floats in place and so come before conversion. The whole-clip converters size
 * the output and pass the full range to the span versions, so converting in stretches gives the
 * same samples.
 */
#include "audio/ClipPcm.h"

#include <algorithm>
#include <cmath>

#include "audio/SoundSynth.h"

namespace fh {

namespace {
// Full scale short of the 16-bit limit; louder peaks are bent gently (tanh) rather than clipped.
std::int16_t Sample(float s) { return static_cast<std::int16_t>(std::lround(std::tanh(s) * 32000.0f)); }
}  // namespace

std::size_t SampleAt(float seconds) { return static_cast<std::size_t>(seconds * static_cast<float>(kSynthRate)); }

std::vector<std::int16_t> MonoPcm(const std::vector<float>& mono) {
  std::vector<std::int16_t> out(mono.size() * 2);
  MonoPcmSpan(mono, 0, mono.size(), out);
  return out;
}

std::vector<std::int16_t> StereoPcm(const std::vector<float>& left, const std::vector<float>& right) {
  const std::size_t n = std::min(left.size(), right.size());
  std::vector<std::int16_t> out(n * 2);
  StereoPcmSpan(left, right, 0, n, out);
  return out;
}

// `out` must already hold at least 2 * `to` samples, as nothing here grows it.
void MonoPcmSpan(const std::vector<float>& mono, std::size_t from, std::size_t to, std::vector<std::int16_t>& out) {
  for (std::size_t i = from; i < to; ++i) out[2 * i] = out[2 * i + 1] = Sample(mono[i]);
}

void StereoPcmSpan(const std::vector<float>& left, const std::vector<float>& right, std::size_t from, std::size_t to,
                   std::vector<std::int16_t>& out) {
  for (std::size_t i = from; i < to; ++i) {
    out[2 * i] = Sample(left[i]);
    out[2 * i + 1] = Sample(right[i]);
  }
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t at, float gain) {
  // Only ever grows; a gap before `at` is filled with silence.
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void FadeEnds(std::vector<float>& s, std::size_t in, std::size_t out) {
  in = std::min(in, s.size() / 2);
  // Capping each ramp at half the buffer keeps the two from overlapping.
  out = std::min(out, s.size() / 2);
  for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
  // With `out` = 4 the last gains are 0.75, 0.5, 0.25 and 0.
  for (std::size_t i = s.size() - out; i < s.size(); ++i)
    s[i] *= static_cast<float>(s.size() - 1 - i) / static_cast<float>(out);
}

std::vector<std::int16_t> OneShotPcm(std::vector<float> mono) {
  FadeEnds(mono, kSynthRate / 500, kSynthRate / 100);
  return MonoPcm(mono);
}

void CloseLoop(std::vector<float>& s, std::size_t fade) {
  // A buffer too short for the fade stays whole, tail included.
  if (fade == 0 || s.size() <= 2 * fade) return;
  const std::size_t loop = s.size() - fade;
  for (std::size_t i = 0; i < fade; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade) * 1.57079633f;
    // At i = 0 this is nearly all s[loop], the sample that followed the last one kept, so the wrap
    // is continuous.
    s[i] = s[i] * std::sin(x) + s[loop + i] * std::cos(x);
  }
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(loop), s.end());
}

}  // namespace fh
