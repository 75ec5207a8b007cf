#pragma once
// The clips as OpenAL keeps them, each made once (audio/SoundSynth) at its first use and kept
// for the device's life: mono for a sound placed in the world (OpenAL places only mono sounds),
// its own stereo for any other. Needs the device's context current; destroyed before it.
#include <map>
#include <string>
#include <utility>

namespace fh {

class ClipBuffers {
 public:
  ClipBuffers() = default;
  ~ClipBuffers();
  ClipBuffers(const ClipBuffers&) = delete;
  ClipBuffers& operator=(const ClipBuffers&) = delete;

  unsigned Get(const std::string& name, bool positional);

 private:
  std::map<std::pair<std::string, bool>, unsigned, std::less<>> buffers_;
};

}  // namespace fh
