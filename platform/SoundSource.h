#pragma once
// A sound on an object: Play starts the clip from its beginning (again, if it was playing),
// Stop ends it. Switching it off stops it, as on a device: switched on again it stays silent
// until the next Play. The front end plays the named clip; headless, the state below is all
// there is, and tests and the scene inspector read it.
#include <cstdint>
#include <string>

#include "platform/Component.h"

namespace fh {

// The mix's groups, each under a volume of its own in the settings: the score and its stings,
// the world's ambience (wind, birds, the river), the game's effects (blows, coins, verdicts,
// clicks) and the creatures' voices and steps.
enum class SoundBus : std::uint8_t { Effects, Music, Ambience, Voices };
inline constexpr int kSoundBusCount = 4;

class SoundSource : public Component {
  FH_COMPONENT(SoundSource)
 public:
  SoundSource() = default;
  explicit SoundSource(std::string clipName, bool loops = false, float vol = 1.0f)
      : clip(std::move(clipName)), loop(loops), volume(vol) {}
  ~SoundSource() override;

  void Play();
  void Stop() {
    playing_ = false;
    stopped_ = true;
  }
  // True from Play until Stop or, for a clip that does not loop, until the front end reports its end.
  bool IsPlaying() const { return playing_; }
  int PlayCount() const { return playCount_; }
  // The front end: the clip ended by itself.
  void Finished() { playing_ = false; }
  // Whether a script has played or stopped it yet: a playOnStart source plays by itself (the
  // front end starts it the first time it is audible) only while none has.
  bool Told() const { return playCount_ > 0 || stopped_; }

  std::string clip;      // the sound's name; the front end makes or loads it
  bool loop = false;
  bool playOnStart = false;  // plays by itself once audible, unless a script told it first
  float volume = 1.0f;
  // Heard from its object's place, fainter with distance; otherwise from the listener's own head
  // (music, the interface).
  bool positional = false;
  SoundBus bus = SoundBus::Effects;

 protected:
  void EnabledChanged() override;
  void Attached() override;  // listed in its engine's SoundRegistry

 private:
  bool playing_ = false;
  int playCount_ = 0;
  bool stopped_ = false;
};

}  // namespace fh
