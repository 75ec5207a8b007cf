#pragma once
// Runs a compiled program with no inputs for a stretch of frames and keeps its first output
// (mono). Blocks are short so a control changed between calls takes effect within a block.
#include <functional>
#include <memory>
#include <vector>

#include "audio/FaustDsp.h"

namespace fh {

inline constexpr int kFaustBlock = 256;

// Appends `frames` samples of output 0 to `out`; any further outputs are computed and dropped.
void RenderMono(dsp::Processor& processor, int frames, std::vector<float>& out);

// The same, calling `beforeBlock` with the time (seconds from the start of this call) before
// each block, so the caller moves the controls along contours as the sound goes.
void RenderDriven(dsp::Processor& processor, int frames, const std::function<void(float seconds)>& beforeBlock,
                  std::vector<float>& out);
// The same for the frames [from, to) of such a stretch, `from` a whole number of blocks in: the
// stretch rendered in spans, one after the other, is the stretch rendered at once.
void RenderDrivenSpan(dsp::Processor& processor, int from, int to, const std::function<void(float seconds)>& beforeBlock,
                      std::vector<float>& out);

// A program played for a stretch that can be put down and taken up again: it keeps its
// processor, its controls (inside `beforeBlock`) and what it has made, and makes a few blocks a
// Step, the same samples as RenderDriven makes at once.
class ProgramRun {
 public:
  ProgramRun(std::unique_ptr<dsp::Processor> processor, int frames, std::function<void(float seconds)> beforeBlock);

  // Makes at least `frames` more frames (whole blocks), fewer only at the stretch's end; answers
  // how many it made.
  int Step(int frames);
  bool Done() const { return done_ >= frames_; }
  int Frames() const { return frames_; }
  // The whole stretch, once Done; the run keeps nothing after.
  std::vector<float> Take() { return std::move(out_); }
  // Steps to the end and takes it.
  std::vector<float> Whole();

 private:
  std::unique_ptr<dsp::Processor> processor_;
  int frames_;
  int done_ = 0;
  std::function<void(float)> beforeBlock_;
  std::vector<float> out_;
};

}  // namespace fh
