#pragma once
// A coarse spectrum of a stretch of sound: the power in bands spaced evenly on a log scale from
// 100 Hz to 12.8 kHz (Goertzel filters over 2048-sample frames), in dB, and a distance between
// two such spectra (the RMS of their dB differences, each first levelled by its mean), so tests
// can say that two sounds differ in colour and not only in loudness.
#include <cmath>
#include <cstdint>
#include <vector>

namespace fh::test {

inline constexpr int kSpectrumBands = 22;

// `mono` at `rate`; bands of a third of an octave from 100 Hz.
inline std::vector<double> BandsDb(const std::vector<float>& mono, int rate) {
  std::vector<double> power(kSpectrumBands, 0.0);
  constexpr std::size_t kFrame = 2048;
  for (std::size_t start = 0; start + kFrame <= mono.size(); start += kFrame) {
    for (int b = 0; b < kSpectrumBands; ++b) {
      const double f = 100.0 * std::pow(2.0, b / 3.0);
      const double w = 2.0 * 3.14159265358979 * f / rate, c = 2.0 * std::cos(w);
      double s1 = 0.0, s2 = 0.0;
      for (std::size_t i = 0; i < kFrame; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * 3.14159265358979 * static_cast<double>(i) / kFrame);
        const double s = mono[start + i] * window + c * s1 - s2;
        s2 = s1;
        s1 = s;
      }
      power[static_cast<std::size_t>(b)] += s1 * s1 + s2 * s2 - c * s1 * s2;
    }
  }
  for (double& p : power) p = 10.0 * std::log10(p + 1e-12);
  return power;
}

inline double SpectralDistanceDb(const std::vector<double>& a, const std::vector<double>& b) {
  double meanA = 0.0, meanB = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) meanA += a[i], meanB += b[i];
  meanA /= static_cast<double>(a.size());
  meanB /= static_cast<double>(b.size());
  double sum = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const double d = (a[i] - meanA) - (b[i] - meanB);
    sum += d * d;
  }
  return std::sqrt(sum / static_cast<double>(a.size()));
}

// The band-weighted mean frequency (Hz) of a spectrum from BandsDb: where its energy sits.
inline double CentroidHz(const std::vector<double>& bandsDb) {
  double num = 0.0, den = 0.0;
  for (int b = 0; b < static_cast<int>(bandsDb.size()); ++b) {
    const double p = std::pow(10.0, bandsDb[static_cast<std::size_t>(b)] / 10.0);
    num += p * 100.0 * std::pow(2.0, b / 3.0);
    den += p;
  }
  return den > 0.0 ? num / den : 0.0;
}

// The left channel of interleaved 16-bit stereo, as floats in -1..1.
inline std::vector<float> LeftOf(const std::vector<std::int16_t>& stereo) {
  std::vector<float> out(stereo.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = stereo[2 * i] / 32768.0f;
  return out;
}

}  // namespace fh::test
