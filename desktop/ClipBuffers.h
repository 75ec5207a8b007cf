#pragma once
// The clips as OpenAL keeps them, each made once (audio/SoundSynth) and kept for the device's
// life: mono for a sound placed in the world (OpenAL places only mono sounds), its own stereo for
// any other. For the output device the clips come from a ClipMaker's worker, so Get answers 0
// (no buffer yet: ask again next frame) until the clip is made; for the offline mix each is made
// where it is first asked for, so the same run mixes the same samples. Needs the device's
// context current; destroyed before it.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "desktop/ClipMaker.h"

namespace fh {

class ClipBuffers {
 public:
  explicit ClipBuffers(bool offline);
  ~ClipBuffers();
  ClipBuffers(const ClipBuffers&) = delete;
  ClipBuffers& operator=(const ClipBuffers&) = delete;

  // The clip's buffer, or 0 while it is being made.
  unsigned Get(const std::string& name, bool positional);
  // Once a frame, before its Gets.
  void BeginFrame() {
    if (maker_) maker_->BeginFrame();
  }

 private:
  std::unique_ptr<ClipMaker> maker_;  // null offline
  std::map<std::pair<std::string, bool>, unsigned, std::less<>> buffers_;
};

}  // namespace fh
