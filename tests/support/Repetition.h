#pragma once
// Whether a stretch of music repeats itself: every 50 ms, the 200 ms of the left channel from
// there become the energies of the 48 semitones from A2 (Goertzel filters, on the signal
// averaged down to 11 kHz), log-compressed over 40 dB and centred per frame, and every 8 s window is
// compared with every later one at least a second on (cosine similarity over the window's
// frames). A loop gives about 1 however its length falls on the frames; different bars of the
// same piece well under 0.9.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace fh::test {

struct Repeat {
  double similarity = -1.0;  // the highest found
  double firstSeconds = 0.0, secondSeconds = 0.0;  // where its two windows start
};

inline std::vector<std::vector<double>> SemitoneFrames(const std::vector<float>& interleaved, int rate) {
  constexpr int kDown = 4;
  constexpr int kBins = 48;
  const int low = rate / kDown;
  std::vector<float> mono;
  for (std::size_t i = 0; i + 2 * kDown <= interleaved.size(); i += 2 * kDown) {
    float sum = 0.0f;
    for (int k = 0; k < kDown; ++k) sum += interleaved[i + 2 * static_cast<std::size_t>(k)];
    mono.push_back(sum / kDown);
  }
  const std::size_t hop = static_cast<std::size_t>(low / 20), length = 4 * hop;
  std::vector<std::vector<double>> frames;
  for (std::size_t start = 0; start + length <= mono.size(); start += hop) {
    std::vector<double> f(kBins);
    for (int b = 0; b < kBins; ++b) {
      const double hz = 110.0 * std::pow(2.0, b / 12.0);
      const double coeff = 2.0 * std::cos(2.0 * 3.14159265358979 * hz / low);
      double s1 = 0.0, s2 = 0.0;
      for (std::size_t i = start; i < start + length; ++i) {
        const double s0 = mono[i] + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      f[static_cast<std::size_t>(b)] = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    }
    // 40 dB of range under the frame's loudest semitone: what lies below is room noise.
    const double floor = 1e-4 * *std::max_element(f.begin(), f.end()) + 1e-9;
    double mean = 0.0;
    for (double& v : f) mean += (v = std::log(floor + v));
    for (double& v : f) v -= mean / kBins;
    frames.push_back(std::move(f));
  }
  return frames;
}

// The most alike pair of 8 s windows at least `minLagSeconds` apart.
inline Repeat MostAlikeWindows(const std::vector<float>& interleaved, int rate, double minLagSeconds = 1.0) {
  const auto frames = SemitoneFrames(interleaved, rate);
  constexpr double kFramesPerSecond = 20.0;
  const auto window = static_cast<std::size_t>(8 * kFramesPerSecond), n = frames.size();
  Repeat best;
  if (n < window + 10) return best;
  std::vector<double> norm(n);
  for (std::size_t i = 0; i < n; ++i)
    for (double v : frames[i]) norm[i] += v * v;
  for (auto lag = static_cast<std::size_t>(minLagSeconds * kFramesPerSecond); lag + window <= n; ++lag) {
    // Running sums over the window of the frames' dot products and norms at this lag.
    double dot = 0.0, a = 0.0, b = 0.0;
    std::vector<double> dots(n);
    for (std::size_t i = 0; i + lag < n; ++i) {
      double d = 0.0;
      for (std::size_t k = 0; k < frames[i].size(); ++k) d += frames[i][k] * frames[i + lag][k];
      dots[i] = d;
      dot += d;
      a += norm[i];
      b += norm[i + lag];
      if (i >= window) {
        const std::size_t out = i - window;
        dot -= dots[out];
        a -= norm[out];
        b -= norm[out + lag];
      }
      if (i + 1 >= window) {
        const double s = dot / std::sqrt(std::max(a * b, 1e-12));
        if (s > best.similarity)
          best = {s, static_cast<double>(i + 1 - window) / kFramesPerSecond, static_cast<double>(i + 1 - window + lag) / kFramesPerSecond};
      }
    }
  }
  return best;
}

}  // namespace fh::test
