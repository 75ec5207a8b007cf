#pragma once
// Runs a compiled program with no inputs for a stretch of frames and keeps its first output
// (mono). Blocks are short so a control changed between calls takes effect within a block.
#include <vector>

#include "audio/FaustDsp.h"

namespace fh {

inline constexpr int kFaustBlock = 256;

// Appends `frames` samples of output 0 to `out`; any further outputs are computed and dropped.
void RenderMono(dsp::Processor& processor, int frames, std::vector<float>& out);

}  // namespace fh
