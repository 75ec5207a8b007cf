#pragma once
// The sounds of the creatures near the listener that the game's scripts do not play: each one's
// footfalls, at the moments its walk or run clip brings a foot down (art/Clips' footfalls),
// made of the ground it stands on (the ground's footing, or water within a stream's banks) and
// its gait and weight; and each animal kind's voice (its row's, kinds/AnimalKinds.h): an idle
// call now and then, the alarm as it turns to fight, and its death where the game plays none.
// What it knows of a creature is what the renderer knows: its shown visual (the kind is the
// model's name, the wolf "wolf"), its place and its Animator's clip, if it has one. Footfalls are followed in
// game time, so a pause stills them; the waits between calls are drawn from a seed of its own.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "art/Clips.h"
#include "audio/Dice.h"
#include "desktop/OneShots.h"
#include "kinds/Biomes.h"
#include "platform/Math.h"

namespace fh {

class Ambience;
class ClipBuffers;
class Engine;
class SoundOcclusion;
struct AnimalKind;

// Steps are heard this far from the listener; calls farther (OpenAL's fall-off does the rest).
inline constexpr float kStepsHeardMetres = 30.0f;
inline constexpr float kCallsHeardMetres = 90.0f;

// Whether a foot came down between phases `from` and `to` of a looping clip (moving forward,
// wrapping past 1), for a foot that lands at phase `footfall`.
bool FootfallBetween(float from, float to, float footfall);

class CreatureSounds {
 public:
  // Its sounds heard through the trees by `occlusion`.
  CreatureSounds(ClipBuffers& buffers, SoundOcclusion& occlusion);

  // Once a frame, after the game's: the scene's ambience (its footing and streams; null: grass),
  // where the listener stands and the game seconds of the frame.
  void Update(Engine& engine, const Ambience* ambience, Vec3 listener, float seconds);
  // The buses' volumes (0 silent .. 1 full): footfalls are effects, calls voices.
  void SetVolumes(float steps, float voices) {
    steps_.SetVolume(steps);
    voices_.SetVolume(voices);
  }

 private:
  struct Tracked {
    const AnimalKind* kind = nullptr;  // null: the wolf
    int creature = -1;                 // art::Creatures() index
    Vec3 last{0.0f};
    float speed = 0.0f;
    art::ClipPlayer player;
    art::Clip clip = art::Clip::Idle;
    float phase = 0.0f;
    std::string animatorClip;  // as last seen: its changes are the alarm and the fall
    float nextCall = 0.0f;
    int step = 0;  // footfalls so far: picks the variant in turn
    std::uint64_t seenFrame = 0;
  };
  void Steps(Tracked& t, Vec3 at, Footing footing, float metres);
  void Voice(Tracked& t, Vec3 at, std::string_view animatorClip, float seconds, float distance);

  ClipBuffers& buffers_;
  std::unordered_map<std::uint64_t, Tracked> tracked_;  // by object id
  std::vector<std::size_t> creatureEntries_;  // indexes of the creatures among the shown visuals
  std::uint64_t generation_ = ~0ull;           // of the list they index
  Dice dice_{0xC0FFEEu};
  OneShots steps_;
  OneShots voices_;
};

}  // namespace fh
