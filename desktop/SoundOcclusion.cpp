#include "desktop/SoundOcclusion.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/efx.h>
#endif

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace fh {

namespace {
// Below this the path counts as open: the source plays with no filter at all, exactly as it would
// without trees.
constexpr float kOpen = 0.002f;
// The filter is set again once the eased share has moved this far from what it was given (a
// step of about 0.2 dB in the highs), and when it arrives.
constexpr float kApplyStep = 0.01f;

#ifndef __EMSCRIPTEN__
struct Efx {
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
};
Efx efx;
#endif
}  // namespace

SoundOcclusion::SoundOcclusion() {
#ifdef __EMSCRIPTEN__
  Log("audio: OpenAL has no EFX here; sounds behind trees play as in the open");
#else
  ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
  if (!device || !alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
    Log("audio: OpenAL has no EFX; sounds behind trees play as in the open");
    return;
  }
  efx.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
  efx.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
  efx.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
  efx.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
  if (!efx.genFilters || !efx.deleteFilters || !efx.filteri || !efx.filterf) {
    Log("audio: OpenAL's EFX has no filters; sounds behind trees play as in the open");
    return;
  }
  ALuint filter = 0;
  efx.genFilters(1, &filter);
  efx.filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
  if (alGetError() != AL_NO_ERROR) {
    efx.deleteFilters(1, &filter);
    Log("audio: OpenAL has no low-pass filter; sounds behind trees play as in the open");
    return;
  }
  filter_ = filter;
#endif
}

SoundOcclusion::~SoundOcclusion() {
#ifndef __EMSCRIPTEN__
  // The sources keep their own copies of the filter's settings: it goes before or after them alike.
  if (filter_) efx.deleteFilters(1, &filter_);
#endif
}

int SoundOcclusion::Follow(unsigned source) {
  if (!Active()) return -1;
  slots_.push_back({source});
  return static_cast<int>(slots_.size() - 1);
}

void SoundOcclusion::Apply(Slot& s) {
#ifndef __EMSCRIPTEN__
  if (s.now < kOpen) {
    alSourcei(s.source, AL_DIRECT_FILTER, AL_FILTER_NULL);
    s.applied = 0.0f;
    return;
  }
  // Even steps in dB as the share eases.
  efx.filterf(filter_, AL_LOWPASS_GAIN, std::pow(kBlockedGain, s.now));
  efx.filterf(filter_, AL_LOWPASS_GAINHF, std::pow(kBlockedHighs, s.now));
  alSourcei(s.source, AL_DIRECT_FILTER, static_cast<ALint>(filter_));
  s.applied = s.now;
#else
  (void)s;
#endif
}

void SoundOcclusion::Start(int slot, Vec3 at) {
  if (slot < 0) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.playing = true;
  s.at = at;
  s.target = s.now = cover_.Shade(at, listener_);
  if (s.now >= kOpen || s.applied > 0.0f) Apply(s);
}

void SoundOcclusion::Move(int slot, Vec3 at) {
  if (slot >= 0) slots_[static_cast<std::size_t>(slot)].at = at;
}

void SoundOcclusion::Stop(int slot) {
  if (slot < 0) return;
  Slot& s = slots_[static_cast<std::size_t>(slot)];
  s.playing = false;
  s.target = s.now = 0.0f;
  if (s.applied > 0.0f) Apply(s);
}

float SoundOcclusion::ShadeOf(int slot) const { return slot < 0 ? 0.0f : slots_[static_cast<std::size_t>(slot)].now; }

void SoundOcclusion::Update(Engine& engine, Vec3 listener, float seconds) {
  if (!Active()) return;
  cover_.Refresh(engine);
  listener_ = listener;
  // A share of the slots judged anew, in turn.
  const std::size_t turn = (slots_.size() + kRefreshFrames - 1) / kRefreshFrames;
  for (std::size_t k = 0; k < turn && !slots_.empty(); ++k, next_ = (next_ + 1) % slots_.size()) {
    Slot& s = slots_[next_];
    if (!s.playing) continue;
    ALint state = AL_STOPPED;
    alGetSourcei(s.source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING && state != AL_PAUSED) {
      Stop(static_cast<int>(next_));  // a one-shot that ran out
      continue;
    }
    s.target = cover_.Shade(s.at, listener);
  }
  const float step = seconds / kEaseSeconds;
  for (Slot& s : slots_) {
    if (!s.playing || s.now == s.target) continue;
    s.now = s.now < s.target ? std::min(s.target, s.now + step) : std::max(s.target, s.now - step);
    if (std::abs(s.now - s.applied) >= kApplyStep || s.now == s.target) Apply(s);
  }
}

}  // namespace fh
