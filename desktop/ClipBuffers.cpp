#include "desktop/ClipBuffers.h"

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "audio/SoundSynth.h"

namespace fh {

ClipBuffers::~ClipBuffers() {
  for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
}

unsigned ClipBuffers::Get(const std::string& name, bool positional) {
  auto [it, made] = buffers_.try_emplace({name, positional}, 0u);
  if (made) {
    std::vector<std::int16_t> samples = SynthesizeClip(name);
    if (positional) {
      // The middle of its stereo.
      for (std::size_t i = 0; i < samples.size() / 2; ++i)
        samples[i] = static_cast<std::int16_t>((static_cast<int>(samples[2 * i]) + samples[2 * i + 1]) / 2);
      samples.resize(samples.size() / 2);
    }
    alGenBuffers(1, &it->second);
    alBufferData(it->second, positional ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), kSynthRate);
  }
  return it->second;
}

}  // namespace fh
