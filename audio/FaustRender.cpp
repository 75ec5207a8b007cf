/*
 * Pulls a program's sound out in blocks of at most kFaustBlock frames and appends its first output
 * to the caller's vector. RenderDriven and ProgramRun both go through RenderDrivenSpan, which runs
 * the callback and then has RenderMono compute that one block. The program carries its state from
 * block to block, so spans must follow each other in order.
 */
#include "audio/FaustRender.h"

#include <array>

namespace fh {

void RenderMono(dsp::Processor& processor, int frames, std::vector<float>& out) {
  const int outputs = processor.getNumOutputs();
  // At least one buffer, so channels[0] below exists even for a program with no outputs, which
  // then appends zeros.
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

void RenderDriven(dsp::Processor& processor, int frames, const std::function<void(float seconds)>& beforeBlock,
                  std::vector<float>& out) {
  RenderDrivenSpan(processor, 0, frames, beforeBlock, out);
}

void RenderDrivenSpan(dsp::Processor& processor, int from, int to, const std::function<void(float seconds)>& beforeBlock,
                      std::vector<float>& out) {
  const int rate = processor.getSampleRate();
  for (int done = from; done < to; done += kFaustBlock) {
    beforeBlock(static_cast<float>(done) / static_cast<float>(rate));
    RenderMono(processor, std::min(kFaustBlock, to - done), out);
  }
}

ProgramRun::ProgramRun(std::unique_ptr<dsp::Processor> processor, int frames, std::function<void(float seconds)> beforeBlock)
    : processor_(std::move(processor)), frames_(frames), beforeBlock_(std::move(beforeBlock)) {
  out_.reserve(static_cast<std::size_t>(std::max(frames, 0)));
}

int ProgramRun::Step(int frames) {
  const int want = std::min(std::max(frames, 1), frames_ - done_);
  if (want <= 0) return 0;
  // Rounded up to whole blocks, then capped at the end, so every later span starts on a block
  // boundary. With 1000 frames in all, Step(300) makes 512; a second Step(300) rounds to 1024,
  // stops at 1000 and makes 488.
  const int to = std::min(frames_, done_ + (want + kFaustBlock - 1) / kFaustBlock * kFaustBlock);
  RenderDrivenSpan(*processor_, done_, to, beforeBlock_, out_);
  const int made = to - done_;
  done_ = to;
  return made;
}

std::vector<float> ProgramRun::Whole() {
  Step(frames_ - done_);
  return Take();
}

}  // namespace fh
