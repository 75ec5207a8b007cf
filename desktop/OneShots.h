#pragma once
// A small pool of OpenAL voices for sounds that the front end itself places in the world and
// lets run out (a bird's call, a footfall, an animal's voice): each plays once from its place,
// fainter with distance and duller behind trees (SoundOcclusion). When every voice is busy the
// one started longest ago gives way. Needs the device's context current; destroyed before it and
// before the occlusion it is given.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace fh {

class SoundOcclusion;

class OneShots {
 public:
  OneShots(int voices, SoundOcclusion& occlusion);
  ~OneShots();
  OneShots(const OneShots&) = delete;
  OneShots& operator=(const OneShots&) = delete;

  // Plays mono `buffer` at `at` (world) at `gain`, full within `referenceDistance` metres and
  // half as loud at twice it (inverse distance, as every placed sound). Buffer 0 (a clip still
  // being made) plays nothing.
  void Play(unsigned buffer, Vec3 at, float gain, float referenceDistance);
  // Weighs every later play's gain (its bus's volume: 0 silent .. 1 full).
  void SetVolume(float volume) { volume_ = volume; }
  // Silences every voice.
  void StopAll();

 private:
  SoundOcclusion& occlusion_;
  std::vector<unsigned> voices_;
  std::vector<int> slots_;                 // per voice: its occlusion slot
  std::vector<std::uint64_t> started_;  // per voice: the number of the play it holds
  std::uint64_t plays_ = 0;
  float volume_ = 1.0f;
};

}  // namespace fh
