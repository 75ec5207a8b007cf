#pragma once
// Plays the scene's SoundSources through SDL2_mixer. Each frame Update() compares every source
// with what it last saw: a new Play starts its clip (looping when the source loops), Stop or a
// switched-off source or hidden object silences it, and a clip that ended by itself is reported
// back (SoundSource::Finished). Every clip plays at the master volume it was last given
// (SetMasterVolume: the game's sound setting, which the front end's owner reads).
//
// Without an audio device the game goes on silent: one log line, and Update only keeps the
// sources' state honest (clips that do not loop end at once).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace fh {

class Engine;
class SoundSource;

class Audio {
 public:
  Audio();
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // 0 silent .. 1 full (clamped); takes effect from the next Update. Full until first set.
  void SetMasterVolume(float volume);
  void Update(Engine& engine);

 private:
  struct Clip {
    std::vector<std::int16_t> samples;
    Mix_Chunk* chunk = nullptr;
  };
  struct Playing {
    std::uint64_t objectId = 0;
    int playCount = 0;
    int channel = -1;
    bool seen = false;
  };
  Mix_Chunk* ClipFor(const std::string& name);
  void Track(SoundSource& source, bool audible);

  bool open_ = false;
  float wantedVolume_ = 1.0f;
  int masterVolume_ = -1;  // last given to the mixer; -1 before the first frame
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::unordered_map<const SoundSource*, Playing> sources_;
  std::vector<const SoundSource*> owner_;  // per mixer channel: the source that last started it
};

}  // namespace fh
