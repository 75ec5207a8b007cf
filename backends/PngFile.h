#pragma once
// PNG files written with stb_image_write: the window's screenshots and the page's icons.
#include <cstdint>
#include <filesystem>

namespace fh {

// `rgba`: width * height pixels, top row first. False (with a log line) when the file cannot be
// written.
bool WritePngFile(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba);

}  // namespace fh
