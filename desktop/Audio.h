#pragma once
// Plays the scene's SoundSources through OpenAL, each at its object's place. Each frame Update()
// compares every source with what it last saw: a new Play starts its clip (looping when the
// source loops), Stop or a switched-off source or hidden object silences it, and a clip that
// ended by itself is reported back (SoundSource::Finished). The listener stands at the scene's
// view (the main camera) facing where it looks; a positional source (SoundSource::positional) is
// heard from its side and fainter with distance, any other from the listener's own head (music,
// the interface). Everything plays at the master volume it was last given (SetMasterVolume: the
// game's sound setting, which the front end's owner reads).
//
// Audio() opens the default output device. Audio::Offline() opens OpenAL Soft's loopback device
// instead: nothing is heard, and Render() mixes the next stretch of time into samples, the same
// for the same run (the headless tools' --audio-out and the tests that listen to the mix).
//
// Without a device the game goes on silent: one log line, and Update only keeps the sources'
// state honest (clips that do not loop end at once).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "audio/SoundSynth.h"  // kSynthRate: the mix's rate on both devices

namespace fh {

class Engine;
class SoundSource;

class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // The loopback device (null, with a log line, when OpenAL has none).
  static std::unique_ptr<Audio> Offline();

  bool IsOpen() const { return device_ != nullptr; }
  // 0 silent .. 1 full (clamped); takes effect from the next Update. Full until first set.
  void SetMasterVolume(float volume);
  void Update(Engine& engine);
  // Offline only: appends the next `frames` stereo sample frames of the mix (interleaved
  // 16-bit, left first). Does nothing on the output device.
  void Render(int frames, std::vector<std::int16_t>& out);

 private:
  struct Loopback {};
  explicit Audio(Loopback);
  struct Playing {
    std::uint64_t objectId = 0;
    int playCount = 0;
    int voice = -1;  // index into voices_, -1 when silent
    bool seen = false;
  };
  // The clip as OpenAL keeps it: mono for a positional source (OpenAL places only mono sounds),
  // its own stereo for any other.
  unsigned BufferFor(const std::string& name, bool positional);
  void Track(SoundSource& source, bool audible);
  void Place(const SoundSource& source, unsigned alSource) const;
  void Release(Playing& p);
  int FreeVoice() const;
  bool OpenContext(const int* attributes);

  void* device_ = nullptr;   // ALCdevice (OpenAL's headers stay out of this one)
  void* context_ = nullptr;  // ALCcontext
  bool loopback_ = false;
  float wantedVolume_ = 1.0f;
  float masterVolume_ = -1.0f;  // last given to the listener; -1 before the first frame
  std::map<std::pair<std::string, bool>, unsigned> buffers_;  // by clip name and positional
  std::unordered_map<const SoundSource*, Playing> sources_;
  std::vector<unsigned> voices_;             // OpenAL sources, a fixed pool
  std::vector<const SoundSource*> owner_;    // per voice: the source that holds it, or null
  std::vector<float> rendered_;              // offline: the last stretch as the device mixed it
};

}  // namespace fh
