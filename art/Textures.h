#pragma once
// Pictures made in code for the renderer to sample: the ground's detail map and the sky's cloud
// map. Both tile (their noise wraps at the edge), so they repeat over the ground and the sky
// without a seam. Deterministic for a seed.
#include <cstdint>
#include <vector>

namespace fh::art {

// `width` x `height` RGBA pixels, 8 bits a channel, rows from the top.
struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  const std::uint8_t* At(int x, int y) const { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; }
};

// The ground's detail: RGB a grey around 128 (the shader multiplies the ground's colour by twice
// it, so 128 leaves it as it is): fine speckle and clumps in red, larger patches in green, grainy
// cracks in blue (the shader weighs them for grass, dirt and rock). `size` a power of two.
PixelBuffer MakeGroundDetail(int size, std::uint32_t seed);
// Soft clouds: red is the cover (0 clear sky, 255 thick cloud), `cover` 0..1 the share of sky
// they fill.
PixelBuffer MakeCloudMap(int size, float cover, std::uint32_t seed);

}  // namespace fh::art
