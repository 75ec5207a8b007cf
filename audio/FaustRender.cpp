#include "audio/FaustRender.h"

#include <array>

namespace fh {

void RenderMono(dsp::Processor& processor, int frames, std::vector<float>& out) {
  const int outputs = processor.getNumOutputs();
  std::vector<std::array<float, kFaustBlock>> channels(static_cast<std::size_t>(std::max(outputs, 1)));
  std::vector<float*> pointers;
  for (auto& c : channels) pointers.push_back(c.data());
  std::vector<std::array<float, kFaustBlock>> silence(static_cast<std::size_t>(processor.getNumInputs()));
  std::vector<float*> inputs;
  for (auto& c : silence) {
    c.fill(0.0f);
    inputs.push_back(c.data());
  }
  for (int done = 0; done < frames;) {
    const int n = std::min(kFaustBlock, frames - done);
    processor.compute(n, inputs.data(), pointers.data());
    out.insert(out.end(), channels[0].begin(), channels[0].begin() + n);
    done += n;
  }
}

}  // namespace fh
