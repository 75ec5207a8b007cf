#pragma once
// Footfalls (audio/ClipNames's "step_<footing>_<walk|run>_<light|heavy>_<n>"): what a foot makes
// of the ground it lands on (a soft thud and swish in grass, a squeaking crunch in snow, a crackle
// of dry leaves, a splash in water), harder and shorter at a run, deeper for a heavy animal,
// each variant its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// The clip `name` as SynthesizeClip returns it, or empty when the name is no footfall.
std::vector<std::int16_t> StepClip(std::string_view name);
std::vector<std::string> StepClipNames();

}  // namespace fh
