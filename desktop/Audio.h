#pragma once
// Plays the scene's SoundSources through OpenAL, each at its object's place, and what the world
// sounds like beside them: the ground's ambience (AmbiencePlayer, from the scene's Ambience) and
// the creatures' footfalls and voices (CreatureSounds). Each frame Update() compares every source
// of the engine's SoundRegistry with what it last saw: a new Play starts its clip (looping when the
// source loops), Stop or a switched-off source or hidden object silences it, and a clip that
// ended by itself is reported back (SoundSource::Finished). The listener stands at the scene's
// view (the main camera) facing where it looks; a positional source (SoundSource::positional) is
// heard from its side, fainter with distance and duller behind trees (SoundOcclusion, where the
// device has EFX), any other from the listener's own head (music, the interface). Everything plays at the master volume it was last given (SetMasterVolume: the
// game's sound setting, which the front end's owner reads), each source also at its bus's volume
// (SetBusVolume: the mix's sliders).
//
// A source whose object carries a MusicScore is the score: while it plays, its music streams
// through a source of its own (desktop/ScoreStream) in the mood the component holds. The score
// ducks (-8 dB, in about 50 ms, back over about half a second) while any effect, voice or sting
// plays (any source but the ambience).
// A source with playOnStart plays by itself the first time it is audible, as on a device.
//
// Audio() opens the default output device; with `headphones` it asks OpenAL Soft for its HRTF
// (sounds placed around the head, above and behind included), else plain stereo panning. The
// page's OpenAL has no such switch and ignores it. Audio::Offline() opens OpenAL Soft's loopback device
// instead: nothing is heard, and Render() mixes the next stretch of time into samples, the same
// for the same run (the headless tools' --audio-out and the tests that listen to the mix): plain
// stereo panning unless `headphones` asks for the HRTF there too (the tests of that setting).
//
// Without a device the game goes on silent: one log line, and Update only keeps the sources'
// state honest (clips that do not loop end at once).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/SoundSynth.h"  // kSynthRate: the mix's rate on both devices
#include "desktop/AmbiencePlayer.h"
#include "desktop/ClipBuffers.h"
#include "desktop/CreatureSounds.h"
#include "desktop/SoundOcclusion.h"
#include "platform/SoundSource.h"

namespace fh {

class Engine;
class ScoreStream;

class Audio {
 public:
  explicit Audio(bool headphones = false);
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The loopback device (null, with a log line, when OpenAL has none).
  static std::unique_ptr<Audio> Offline(bool headphones = false);
  // Whether OpenAL places the sounds with its HRTF (false without a device).
  bool Hrtf() const;

  bool IsOpen() const { return device_ != nullptr; }
  // 0 silent .. 1 full (clamped); takes effect from the next Update. Full until first set.
  void SetMasterVolume(float volume);
  // 0 silent .. 1 full (clamped) for every source on `bus`; full until first set.
  void SetBusVolume(SoundBus bus, float volume);
  // The score's gain now, ducking and its bus's volume in it (1 when undisturbed at full volume).
  float ScoreGain() const { return duck_ * busVolume_[static_cast<std::size_t>(SoundBus::Music)]; }
  void Update(Engine& engine);
  // Offline only: appends the next `frames` stereo sample frames of the mix (interleaved
  // 16-bit, left first). Does nothing on the output device.
  void Render(int frames, std::vector<std::int16_t>& out);

 private:
  struct Loopback {};
  Audio(Loopback, bool headphones);
  struct Playing {
    std::uint64_t objectId = 0;
    int playCount = 0;
    int voice = -1;  // index into voices_, -1 when silent
    bool seen = false;
    bool score = false;  // its object carries a MusicScore
  };
  void Track(SoundSource& source, bool audible);
  void TrackScore(SoundSource& source, bool wanted, bool newPlay);
  float GainOf(const SoundSource& source) const;
  void Place(const SoundSource& source, unsigned alSource) const;
  void Release(Playing& p);
  int FreeVoice() const;
  bool OpenContext(const int* attributes);

  void* device_ = nullptr;   // ALCdevice (OpenAL's headers stay out of this one)
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  float wantedVolume_ = 1.0f;
  float masterVolume_ = -1.0f;  // last given to the listener; -1 before the first frame
  double lastRealTime_ = -1.0;  // the engine's at the last Update; -1 before the first
  std::unordered_map<const SoundSource*, Playing> sources_;
  std::vector<unsigned> voices_;             // OpenAL sources, a fixed pool
  std::vector<const SoundSource*> owner_;    // per voice: the source that holds it, or null
  std::vector<int> voiceSlots_;              // per voice: its occlusion slot
  std::vector<float> rendered_;              // offline: the last stretch as the device mixed it
  std::unique_ptr<ScoreStream> score_;
  const SoundSource* scoreOwner_ = nullptr;  // the source the score streams for, or null
  float busVolume_[kSoundBusCount] = {1.0f, 1.0f, 1.0f, 1.0f};
  bool busChanged_ = false;
  float duck_ = 1.0f;
  // Made once the context is current, gone before it (declared last: destroyed first).
  std::unique_ptr<ClipBuffers> buffers_;
  std::unique_ptr<SoundOcclusion> occlusion_;  // before the players that use it, gone after them
  std::unique_ptr<AmbiencePlayer> ambience_;
  std::unique_ptr<CreatureSounds> creatures_;
};

}  // namespace fh
