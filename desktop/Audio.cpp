#include "desktop/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cmath>

#include "desktop/AlSpace.h"
#include "desktop/SceneView.h"
#include "desktop/ScoreStream.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MusicScore.h"
#include "platform/SoundRegistry.h"
#include "platform/SoundSource.h"

namespace fh {

namespace {
constexpr int kVoices = 64;  // at most this many sounds at once; a Play past them stays silent
// Distance falloff of positional sources (inverse distance, clamped): full within the
// reference distance, half at twice it, and no quieter than at the far distance.
constexpr float kReferenceDistance = 4.0f;
constexpr float kFarDistance = 80.0f;
// The score's ducking under the game's sounds: its gain while one plays, and the share of the
// way there (down) or back (up) it goes each frame.
constexpr float kDuckedGain = 0.4f;  // -8 dB
constexpr float kDuckDown = 0.45f;
constexpr float kDuckUp = 0.06f;
constexpr float kEffectsTrim = 0.5f;  // -6 dB
// The whole mix's headroom: the world's sounds (steps, calls, ambience) sum over the score and
// the effects, and a fight's peaks stay clear of -1 dBTP under it.
constexpr float kMasterTrim = 0.75f;  // -2.5 dB

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
}  // namespace

Audio::Audio(bool headphones) {
  device_ = alcOpenDevice(nullptr);
  if (!device_) {
    Log("audio: no audio device; the game goes on silent");
    return;
  }
#ifdef __EMSCRIPTEN__
  (void)headphones;
  const int* attributes = nullptr;
#else
  // OpenAL Soft's output limiter catches what the mix's sum would clip.
  const ALCint hrtf[] = {ALC_HRTF_SOFT, headphones ? ALC_TRUE : ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  const ALCint limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  const int* attributes = alcIsExtensionPresent(Device(device_), "ALC_SOFT_HRTF") ? hrtf : limited;
  if (headphones && attributes != hrtf) Log("audio: headphones were asked for, but OpenAL has no HRTF; plain stereo");
#endif
  if (!OpenContext(attributes)) Log("audio: the audio device would not start; the game goes on silent");
}

Audio::Audio(Loopback, bool headphones) {
#ifdef __EMSCRIPTEN__
  (void)headphones;
  Log("audio: the page has no offline mix");
#else
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    Log("audio: OpenAL has no loopback device; no offline mix");
    return;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  device_ = open ? open(nullptr) : nullptr;
  if (!device_) {
    Log("audio: the loopback device would not open; no offline mix");
    return;
  }
  loopback_ = true;
  // Plain stereo panning unless asked for the HRTF: what a pair of speakers would play, the same
  // on every machine. Float samples, rounded here: OpenAL Soft dithers the 16-bit ones it makes,
  // so its silence would not be silent.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kSynthRate, ALC_HRTF_SOFT, headphones ? ALC_TRUE : ALC_FALSE,
                               ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
  if (!OpenContext(attributes)) Log("audio: the loopback device would not start; no offline mix");
#endif
}

std::unique_ptr<Audio> Audio::Offline(bool headphones) {
  std::unique_ptr<Audio> audio(new Audio(Loopback{}, headphones));
  if (!audio->IsOpen()) return nullptr;
  return audio;
}

bool Audio::Hrtf() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  if (!device_ || !alcIsExtensionPresent(Device(device_), "ALC_SOFT_HRTF")) return false;
  ALCint on = ALC_FALSE;
  alcGetIntegerv(Device(device_), ALC_HRTF_SOFT, 1, &on);
  return on == ALC_TRUE;
#endif
}

bool Audio::OpenContext(const int* attributes) {
  context_ = alcCreateContext(Device(device_), attributes);
  if (!context_ || !alcMakeContextCurrent(static_cast<ALCcontext*>(context_))) {
    if (context_) alcDestroyContext(static_cast<ALCcontext*>(context_));
    context_ = nullptr;
    alcCloseDevice(Device(device_));
    device_ = nullptr;
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  voices_.assign(kVoices, 0);
  alGenSources(kVoices, voices_.data());
  for (ALuint v : voices_) {
    alSourcef(v, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(v, AL_MAX_DISTANCE, kFarDistance);
  }
  owner_.assign(kVoices, nullptr);
  buffers_ = std::make_unique<ClipBuffers>(loopback_);
  occlusion_ = std::make_unique<SoundOcclusion>();
  voiceSlots_.clear();
  for (ALuint v : voices_) voiceSlots_.push_back(occlusion_->Follow(v));
  ambience_ = std::make_unique<AmbiencePlayer>(*buffers_, *occlusion_);
  creatures_ = std::make_unique<CreatureSounds>(*buffers_, *occlusion_);
  score_ = std::make_unique<ScoreStream>(loopback_ ? ScoreRendering::InPump : ScoreRendering::Worker);
  return true;
}

Audio::~Audio() {
  if (!device_) return;
  score_.reset();
  creatures_.reset();
  ambience_.reset();
  occlusion_.reset();
  alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  buffers_.reset();
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(Device(device_));
}

int Audio::FreeVoice() const {
  for (std::size_t i = 0; i < owner_.size(); ++i)
    if (!owner_[i]) return static_cast<int>(i);
  return -1;
}

void Audio::Place(const SoundSource& source, unsigned alSource) const {
  ALfloat at[3];
  ToAl(source.Object().Position(), at);
  alSourcefv(alSource, AL_POSITION, at);
}

void Audio::Release(Playing& p) {
  if (p.voice < 0) return;
  const auto v = static_cast<std::size_t>(p.voice);
  alSourceStop(voices_[v]);
  alSourcei(voices_[v], AL_BUFFER, 0);
  occlusion_->Stop(voiceSlots_[v]);
  owner_[v] = nullptr;
  p.voice = -1;
}

void Audio::Track(SoundSource& source, bool audible) {
  Playing& p = sources_[&source];
  if (p.objectId != source.Object().Id()) {
    Release(p);
    if (scoreOwner_ == &source) scoreOwner_ = nullptr;  // a new object at the old address
    p = Playing{source.Object().Id(), 0, -1, false, source.Object().GetComponent<MusicScore>() != nullptr};
    // Its clip is asked for when the source is first seen (a scene's first frame), so that it is
    // ready by its first play in the middle of a hunt (a sting takes tens of milliseconds to make).
    if (device_ && !p.score) buffers_->Get(source.clip, source.positional);
  }
  p.seen = true;
  if (source.playOnStart && audible && !source.Told()) source.Play();
  const bool newPlay = source.PlayCount() != p.playCount;
  const bool wanted = audible && source.IsPlaying();
  if (p.score) {
    p.playCount = source.PlayCount();
    TrackScore(source, wanted, newPlay);
    return;
  }
  // A clip still being made starts when it is ready: the play waits for a later frame.
  const unsigned buffer = wanted && newPlay && device_ ? buffers_->Get(source.clip, source.positional) : 0u;
  if (wanted && newPlay && device_ && buffer == 0) return;
  p.playCount = source.PlayCount();

  if (p.voice >= 0 && (!wanted || newPlay)) Release(p);
  if (wanted && newPlay) {
    if (device_) {
      const int voice = FreeVoice();
      if (voice >= 0) {
        const ALuint v = voices_[static_cast<std::size_t>(voice)];
        alSourcei(v, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(v, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
        alSourcef(v, AL_GAIN, GainOf(source));
        alSourcei(v, AL_SOURCE_RELATIVE, source.positional ? AL_FALSE : AL_TRUE);
        if (source.positional) {
          Place(source, v);
          occlusion_->Start(voiceSlots_[static_cast<std::size_t>(voice)], source.Object().Position());
        } else {
          const ALfloat here[3] = {0.0f, 0.0f, 0.0f};
          alSourcefv(v, AL_POSITION, here);
        }
        alSourcePlay(v);
        owner_[static_cast<std::size_t>(voice)] = &source;
        p.voice = voice;
      }
    }
    if (p.voice < 0 && !source.loop) source.Finished();  // silent: the clip is over at once
    return;
  }
  if (p.voice < 0) return;
  const ALuint v = voices_[static_cast<std::size_t>(p.voice)];
  ALint state = AL_STOPPED;
  alGetSourcei(v, AL_SOURCE_STATE, &state);
  if (state == AL_STOPPED) {
    Release(p);
    if (!source.loop) source.Finished();
    return;
  }
  if (source.positional) {
    Place(source, v);
    occlusion_->Move(voiceSlots_[static_cast<std::size_t>(p.voice)], source.Object().Position());
  }
}

float Audio::GainOf(const SoundSource& source) const {
  // The effects' clips are made near full scale: brought down to sit with the score at about
  // -16 LUFS, their peaks (a fight's blows over the music and a sting) clear of -1 dBTP.
  const float trim = source.bus == SoundBus::Effects ? kEffectsTrim : 1.0f;
  return std::clamp(source.volume, 0.0f, 1.0f) * busVolume_[static_cast<std::size_t>(source.bus)] * trim;
}

void Audio::TrackScore(SoundSource& source, bool wanted, bool newPlay) {
  if (!device_) return;
  const auto* score = source.Object().GetComponent<MusicScore>();
  if (wanted && (newPlay || scoreOwner_ != &source)) {
    // One score at a time: the latest to start is heard.
    score_->Start(score->seed, score->mood);
    scoreOwner_ = &source;
  } else if (!wanted && scoreOwner_ == &source) {
    score_->Stop();
    scoreOwner_ = nullptr;
  }
  if (scoreOwner_ == &source) score_->SetMood(score->mood);
}

void Audio::SetMasterVolume(float volume) { wantedVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Audio::SetBusVolume(SoundBus bus, float volume) {
  float& v = busVolume_[static_cast<std::size_t>(bus)];
  const float wanted = std::clamp(volume, 0.0f, 1.0f);
  if (v != wanted) busChanged_ = true;
  v = wanted;
}

void Audio::Update(Engine& engine) {
  const float realSeconds = lastRealTime_ >= 0.0 ? static_cast<float>(engine.RealTime() - lastRealTime_) : 0.0f;
  lastRealTime_ = engine.RealTime();
  if (buffers_) buffers_->BeginFrame();
  SoundRegistry& sounds = engine.Sounds();
  if (device_) {
    if (wantedVolume_ != masterVolume_) {
      alListenerf(AL_GAIN, wantedVolume_ * kMasterTrim);
      masterVolume_ = wantedVolume_;
    }
    const SceneView view = FindSceneView(engine);
    ALfloat position[3];
    ToAl(view.position, position);
    ALfloat forward[3], up[3];
    ToAl(view.Forward(), forward);
    ToAl(view.rotation * kUp, up);
    const ALfloat orientation[6] = {forward[0], forward[1], forward[2], up[0], up[1], up[2]};
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
    // The trees as this frame has them, before any sound starts or moves in it.
    occlusion_->Update(engine, view.position, std::clamp(realSeconds, 0.0f, 0.25f));
    // The world beside the game's sources: the first ambience of the scene, and its creatures.
    const Ambience* ambience = sounds.Ambiences().empty() ? nullptr : sounds.Ambiences().front();
    // They play their own voices, weighed by their buses here: ambience, footfalls as effects,
    // the animals' calls as voices.
    ambience_->SetVolume(busVolume_[static_cast<std::size_t>(SoundBus::Ambience)]);
    creatures_->SetVolumes(busVolume_[static_cast<std::size_t>(SoundBus::Effects)],
                           busVolume_[static_cast<std::size_t>(SoundBus::Voices)]);
    ambience_->Update(ambience, view.position, std::clamp(realSeconds, 0.0f, 0.25f));
    creatures_->Update(engine, ambience, view.position, engine.DeltaTime());
  }
  for (auto& [ptr, p] : sources_) p.seen = false;
  for (SoundSource* s : sounds.Sources()) Track(*s, s->Enabled() && s->Object().ActiveInHierarchy());
  // Sources gone with their objects: silence their voices without touching them.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (!it->second.seen) {
      Release(it->second);
      if (scoreOwner_ == it->first) {
        score_->Stop();
        scoreOwner_ = nullptr;
      }
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
  if (!device_) return;
  // The mix: every voice at its bus's volume, the score ducked under the game's own sounds.
  bool duck = false;
  for (std::size_t v = 0; v < owner_.size(); ++v) {
    if (!owner_[v]) continue;
    if (busChanged_) alSourcef(voices_[v], AL_GAIN, GainOf(*owner_[v]));
    // Every sound but the ambience: the effects, the voices and the stings.
    duck = duck || owner_[v]->bus != SoundBus::Ambience;
  }
  busChanged_ = false;
  duck_ += ((duck ? kDuckedGain : 1.0f) - duck_) * (duck ? kDuckDown : kDuckUp);
  score_->SetGain(ScoreGain());
  score_->Pump();
}

void Audio::Render(int frames, std::vector<std::int16_t>& out) {
#ifndef __EMSCRIPTEN__
  if (!loopback_ || frames <= 0) return;
  static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  rendered_.resize(static_cast<std::size_t>(frames) * 2);
  render(Device(device_), rendered_.data(), frames);
  for (float s : rendered_) out.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f)));
#else
  (void)frames;
  (void)out;
#endif
}

}  // namespace fh
