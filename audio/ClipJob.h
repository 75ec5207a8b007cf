#pragma once
// A clip being made a stretch at a time, for a front end with no thread to spare (the page) that
// spreads a long clip over its frames. However it is stepped, the clip it ends with is the one
// SynthesizeClip makes at once.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace fh {

class ClipJob {
 public:
  virtual ~ClipJob() = default;
  // Makes about `frames` more frames of the clip (its programs' blocks, then the mixing, the
  // loop's closing and the conversion); true once the clip is made. A short clip is made whole
  // at its first step.
  virtual bool Step(int frames) = 0;
  // The clip, once a Step said true; the job keeps nothing after.
  virtual std::vector<std::int16_t> Take() = 0;
};

// The job that makes SynthesizeClip(name).
std::unique_ptr<ClipJob> StartClip(std::string_view name);

}  // namespace fh
