/*
 * Holds a colour as four floats; Rgb divides 0..255 channels by 255, so 51 becomes 0.2, and
 * nothing is clamped.
 */
#pragma once
// Linear RGBA, each channel 0..1.
namespace fh {

struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  static constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, a};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  bool operator==(const Color&) const = default;
};

}  // namespace fh
