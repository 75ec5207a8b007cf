#pragma once
// The sounds of a ground's ambience, by audio/ClipNames's names: each biome's wind in two long
// layers of unequal length (so together they repeat only after minutes) and its insects, both
// stereo beds closed into seamless loops; the songbirds' calls (warbler, tit, finch, dove,
// woodpecker), crows, a raven, dry leaves stirred by a gust and creaks of frozen snow, each in
// a few variants; the river's water in two loops of unequal length. The player that places them
// (desktop/AmbiencePlayer) decides when and where each is heard.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/ClipJob.h"

namespace fh {

// The clip `name` as SynthesizeClip returns it, or empty when the name is no ambience's.
std::vector<std::int16_t> AmbienceClip(std::string_view name);
// The long beds (winds, insects, the river) as jobs made a stretch at a time; null for any other name.
std::unique_ptr<ClipJob> StartAmbienceBed(std::string_view name);
// The looping beds' names: each ground's winds and insects, the river's two loops.
std::vector<std::string> AmbienceBedNames();
// Every ambience clip: the beds, then the calls.
std::vector<std::string> AmbienceClipNames();

}  // namespace fh
