/*
 * Fills RGBA pictures pixel by pixel: a pixel's place is scaled to lattice coordinates, noise is
 * sampled there, and Byte turns the mixed values into channels. No state is kept between calls.
 */
#include "art/Textures.h"

#include <algorithm>
#include <cmath>

#include "art/Noise.h"

namespace fh::art {

namespace {
// Clamping first keeps a value outside 0..1 from wrapping round; 0.5 gives 127.5, which rounds to
// 128.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

PixelBuffer MakeGroundDetail(int size, std::uint32_t seed) {
  PixelBuffer p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
  const int cells = 8;  // the coarsest lattice across the picture
  const float k = static_cast<float>(cells) / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = static_cast<float>(x) * k, v = static_cast<float>(y) * k;
      // The last argument must follow the coordinate scale: u * 2 spans 16 across the picture, and
      // cells * 2 is 16. Change one alone and the edges no longer meet.
      const float clumps = Fbm(u * 2.0f, v * 2.0f, 4, seed, cells * 2);
      const float speckle = Hash01(x, y, seed + 3);
      const float patches = Fbm(u, v, 3, seed + 11, cells);
      const float grain = Fbm(u * 4.0f, v * 4.0f, 2, seed + 23, cells * 4);
      // Cracks run where the noise crosses 0.5 and fade out 0.08 away from it: noise of 0.54 gives
      // half a crack, lowering blue by 0.08.
      const float cracks = 1.0f - SmoothStep(0.0f, 0.08f, std::abs(Fbm(u * 1.5f, v * 1.5f, 3, seed + 31, cells * 3 / 2) - 0.5f));
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      px[0] = Byte(0.5f + 0.32f * (clumps - 0.5f) * 2.0f * 0.6f + 0.08f * (speckle - 0.5f));
      px[1] = Byte(0.5f + 0.22f * (patches - 0.5f) * 2.0f + 0.05f * (speckle - 0.5f));
      px[2] = Byte(0.5f + 0.18f * (grain - 0.5f) * 2.0f - 0.16f * cracks);
      px[3] = 255;
    }
  return p;
}

PixelBuffer MakeCloudMap(int size, float cover, std::uint32_t seed) {
  PixelBuffer p{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
  const int cells = 4;
  const float k = static_cast<float>(cells) / static_cast<float>(size);
  // More cover lowers the band where cloud fades in: from 0.57..0.79 at cover 0 to 0.27..0.49 at
  // cover 1.
  const float threshold = 1.0f - std::clamp(cover, 0.0f, 1.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float n = Fbm(static_cast<float>(x) * k, static_cast<float>(y) * k, 5, seed, cells);
      // Fbm gathers around 0.5: stretch it so `cover` reads as a share of the sky.
      const float d = SmoothStep(0.35f + 0.3f * threshold - 0.08f, 0.35f + 0.3f * threshold + 0.14f, n);
      std::uint8_t* px = &p.rgba[static_cast<std::size_t>((y * size + x) * 4)];
      px[0] = px[1] = px[2] = Byte(d);
      px[3] = 255;
    }
  return p;
}

}  // namespace fh::art
