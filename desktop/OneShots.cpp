/*
 * Plays short sounds on a fixed set of OpenAL sources that are made once and reused. One index
 * ties together a source, its occlusion slot and its play number, so the three vectors keep the
 * same length. Play picks an index, sets that source up afresh and starts it.
 */
#include "desktop/OneShots.h"

#include <AL/al.h>

#include <algorithm>

#include "desktop/AlSpace.h"
#include "desktop/SoundOcclusion.h"

namespace fh {

namespace {
// No quieter than at this many reference distances (-26 dB): a far call still tells its side.
constexpr float kFarFactor = 20.0f;
}  // namespace

OneShots::OneShots(int voices, SoundOcclusion& occlusion)
    : occlusion_(occlusion), voices_(static_cast<std::size_t>(voices), 0u), started_(voices_.size(), 0) {
  alGenSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  for (ALuint v : voices_) slots_.push_back(occlusion_.Follow(v));
}

OneShots::~OneShots() { alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data()); }

void OneShots::Play(unsigned buffer, Vec3 at, float gain, float referenceDistance) {
  if (voices_.empty() || buffer == 0) return;  // no voices, or the clip is still being made
  std::size_t pick = 0;
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    ALint state = AL_STOPPED;
    alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      pick = i;
      break;
    }
    // Reached only while voice i is playing, so after a full loop pick holds the lowest play
    // number: with 7, 5, 6 voice 1 is cut off and takes 8.
    if (started_[i] < started_[pick]) pick = i;
  }
  const ALuint v = voices_[pick];
  // OpenAL refuses a new buffer on a playing source, so the stop comes first.
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(v, AL_LOOPING, AL_FALSE);
  alSourcei(v, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcef(v, AL_GAIN, std::clamp(gain, 0.0f, 1.0f) * volume_);
  alSourcef(v, AL_REFERENCE_DISTANCE, referenceDistance);
  alSourcef(v, AL_MAX_DISTANCE, referenceDistance * kFarFactor);
  ALfloat p[3];
  ToAl(at, p);
  alSourcefv(v, AL_POSITION, p);
  occlusion_.Start(slots_[pick], at);
  alSourcePlay(v);
  started_[pick] = ++plays_;
}

void OneShots::StopAll() {
  for (std::size_t i = 0; i < voices_.size(); ++i) {
    alSourceStop(voices_[i]);
    // OpenAL will not delete a buffer still attached to a source, so each one is detached here.
    alSourcei(voices_[i], AL_BUFFER, 0);
    occlusion_.Stop(slots_[i]);
  }
}

}  // namespace fh
