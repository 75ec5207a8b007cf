#pragma once
// Layers a ground's ambience around the listener from its row of sound (kinds/Biomes.h's
// BiomeSound, named by the scene's Ambience component):
// - beds heard from the listener's own head: two layers of wind of unequal lengths, whose level
//   rises and falls in gusts drawn at random, and the insects where the ground has them;
// - calls placed around the listener at random times and places: songbirds of the ground's
//   species up in the trees, crows and a raven farther off, dry leaves lifted by the gusts near
//   the ground, creaks of frozen snow and wood;
// - each stream's water, heard from the point of its course nearest the listener: loud on its
//   bank, fading to nothing at kRiverSilentMetres.
// The calls and the water are heard through the trees (SoundOcclusion); the beds are all around.
// The throws come from a seed of the ground's own, so the same run sounds the same.
#include <cstdint>
#include <vector>

#include "audio/Dice.h"
#include "desktop/OneShots.h"
#include "platform/Ambience.h"
#include "platform/Math.h"

namespace fh {

class ClipBuffers;
class SoundOcclusion;
struct BiomeSound;

inline constexpr float kRiverSilentMetres = 40.0f;

// How loud a stream is heard `metres` from its course: 1 on the bank, 0 from kRiverSilentMetres.
float RiverLevel(float metres);

// The point of a stream's course nearest `p`.
Vec3 NearestOnCourse(const Ambience::Stream& stream, Vec3 p);

class AmbiencePlayer {
 public:
  AmbiencePlayer(ClipBuffers& buffers, SoundOcclusion& occlusion);
  ~AmbiencePlayer();
  AmbiencePlayer(const AmbiencePlayer&) = delete;
  AmbiencePlayer& operator=(const AmbiencePlayer&) = delete;

  // Once a frame: the scene's ambience (null: none, silence), where the listener stands, and the
  // real seconds since the last call (the wind blows on through a pause).
  void Update(const Ambience* ambience, Vec3 listener, float seconds);
  // The ambience bus's volume (0 silent .. 1 full), weighing the beds, the calls and the water
  // from the next Update.
  void SetVolume(float volume);

 private:
  struct Timer {
    float perMinute = 0.0f;
    float wait = 0.0f;  // seconds to the next call
  };
  bool Start(const Ambience& ambience);  // false: its beds are still being made
  void Stop();
  void Gusts(float seconds);
  void Calls(Vec3 listener, float seconds);
  void Streams(const Ambience& ambience, Vec3 listener);
  float NextWait(float perMinute);
  void Call(const char* what, Vec3 at, float gain, float reach);

  float volume_ = 1.0f;
  ClipBuffers& buffers_;
  SoundOcclusion& occlusion_;
  const BiomeSound* sound_ = nullptr;  // the row playing; null: silent
  std::uint64_t playingFor_ = 0;       // the ambience's object id
  Dice dice_{1};
  unsigned beds_[3] = {0, 0, 0};       // wind a, wind b, insects (relative, looping)
  unsigned water_[2] = {0, 0};         // the nearest stream's two loops (placed, looping)
  int waterSlots_[2] = {-1, -1};       // their occlusion slots
  bool waterPlaying_ = false;
  float gust_ = 0.0f, gustTarget_ = 0.0f, gustWait_ = 0.0f;
  Timer birds_, crows_, ravens_, leaves_, creaks_;
  OneShots calls_;
};

}  // namespace fh
