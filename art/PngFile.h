#pragma once
// PNG files of the pictures the game makes: the window's screenshots, the gallery's shots and the
// page's icons, encoded with stb_image_write.
#include <cstdint>
#include <filesystem>
#include <string>

namespace fh {

// `rgba`: width * height pixels, top row first. The picture is encoded in memory and written in
// one checked write (every byte, the file's size, the close): stb's own file writer reports
// success whatever became of its writes, so a full disk left a cut-short file "saved". False,
// with the reason in `problem`, when nothing whole was written; no cut-short file is left.
bool WritePngFile(const std::filesystem::path& file, int width, int height, const std::uint8_t* rgba,
                  std::string& problem);

}  // namespace fh
