#include "desktop/ClipBuffers.h"

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "audio/SoundSynth.h"

namespace fh {

ClipBuffers::ClipBuffers(bool offline) {
  if (!offline) maker_ = std::make_unique<ClipMaker>();
}

ClipBuffers::~ClipBuffers() {
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

unsigned ClipBuffers::Get(const std::string& name, bool positional) {
  if (auto it = buffers_.find(std::pair{name, positional}); it != buffers_.end()) return it->second;
  // The maker hands each clip over once: a clip wanted in its other form too (never so far) is
  // made again here.
  const bool otherForm = buffers_.count(std::pair{name, !positional}) != 0;
  std::optional<std::vector<std::int16_t>> clip = maker_ && !otherForm ? maker_->Take(name) : SynthesizeClip(name);
  if (!clip) return 0;
  std::vector<std::int16_t>& samples = *clip;
  if (positional) {
    // The middle of its stereo.
    for (std::size_t i = 0; i < samples.size() / 2; ++i)
      samples[i] = static_cast<std::int16_t>((static_cast<int>(samples[2 * i]) + samples[2 * i + 1]) / 2);
    samples.resize(samples.size() / 2);
  }
  unsigned& buffer = buffers_[{name, positional}];
  alGenBuffers(1, &buffer);
  alBufferData(buffer, positional ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), kSynthRate);
  return buffer;
}

}  // namespace fh
