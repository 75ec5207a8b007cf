#pragma once
// The UI's icons: sprite names a scene gives an Image ("lock", "cash", ...) mapped to glyphs of
// Debian's icon font (fonts-font-awesome), baked into the regular font's atlas beside the
// letters, so an icon is drawn like one character: crisp at any size, tinted by the image's colour.
#include <string_view>

namespace fh {

inline constexpr const char* kIconFontFile = "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";

struct Icon {
  std::string_view sprite;
  char32_t codepoint;
};

inline constexpr Icon kIcons[] = {
    {"lock", 0xF023},   {"cash", 0xF0D6},   {"diamond", 0xF219}, {"pause", 0xF04C}, {"play", 0xF04B},
    {"bite", 0xF1B0},   {"pickup", 0xF255}, {"chest", 0xF06B},   {"skill", 0xF0E7}, {"heart", 0xF004},
    {"trophy", 0xF091}, {"cart", 0xF07A},   {"settings", 0xF013}, {"sound", 0xF028}, {"mute", 0xF026},
    {"check", 0xF00C},  {"close", 0xF00D},  {"home", 0xF015},    {"restart", 0xF01E}, {"video", 0xF03D},
    {"clock", 0xF017},  {"user", 0xF007},   {"flag", 0xF024},    {"map", 0xF279},   {"paw", 0xF1B0},
    // The shop's five skills, one each.
    {"sprint", 0xF0E7}, {"howl", 0xF0A1},   {"stealth", 0xF070}, {"pounce", 0xF062},
};

// The icon's code point, or 0 when `sprite` names no icon.
constexpr char32_t IconCodepoint(std::string_view sprite) {
  for (const Icon& icon : kIcons)
    if (icon.sprite == sprite) return icon.codepoint;
  return 0;
}

}  // namespace fh
