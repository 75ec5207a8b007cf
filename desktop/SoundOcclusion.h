#pragma once
// Sounds heard through the trees, as the open air carries them: the direct path of each sound
// placed in the world, from its place to the listener, is judged against the scene's trees
// (TreeCover), and the share of it they block becomes a low-pass on that path (OpenAL's EFX
// filter on the source: the highs cut most, the whole a little), so a call from behind a stand of
// trees comes duller and somewhat fainter. A sound that starts is judged at once; while it plays
// it is judged again every kRefreshFrames frames (a few sources each frame, so the frame pays for
// a share of them), and its filter eases to the new judgement over kEaseSeconds, so a source
// passing behind a trunk never clicks.
//
// The owners of OpenAL sources they place in the world (Audio's voices, the one-shot pools, the
// river's loops) take a slot for each (Follow) and say when it starts, moves and stops. Without
// the device's EFX extension (the page's OpenAL has none) Follow answers -1, every call on it
// does nothing and the sounds play unfiltered. Needs the device's context current; destroyed
// before it.
#include <vector>

#include "desktop/TreeCover.h"
#include "platform/Math.h"

namespace fh {

class Engine;

class SoundOcclusion {
 public:
  SoundOcclusion();
  ~SoundOcclusion();
  SoundOcclusion(const SoundOcclusion&) = delete;
  SoundOcclusion& operator=(const SoundOcclusion&) = delete;

  // Whether the device filters sounds (it has EFX).
  bool Active() const { return filter_ != 0; }
  // A slot for OpenAL source `source`, or -1 when inactive.
  int Follow(unsigned source);
  // The slot's sound starts at `at` (world): judged now, its filter set without easing.
  void Start(int slot, Vec3 at);
  // It has moved to `at`: judged anew at its next turn.
  void Move(int slot, Vec3 at);
  // It has stopped: its filter is taken off.
  void Stop(int slot);
  // Once a frame, before the sources start and move: the scene's trees, where the listener
  // stands and the real seconds since the last call.
  void Update(Engine& engine, Vec3 listener, float seconds);

  // The share of the slot's path blocked as its filter has it now (0 open air .. 1).
  float ShadeOf(int slot) const;

  static constexpr int kRefreshFrames = 6;      // each sound judged anew ten times a second at 60 fps
  static constexpr float kEaseSeconds = 0.2f;   // a full change of filter takes this long
  // A path all blocked: the highs' gain (at OpenAL's 5 kHz reference) and the whole's.
  static constexpr float kBlockedHighs = 0.03f;  // -30 dB
  static constexpr float kBlockedGain = 0.7f;    // -3 dB

 private:
  struct Slot {
    unsigned source = 0;
    bool playing = false;
    Vec3 at{0.0f};
    float target = 0.0f, now = 0.0f;
    float applied = 0.0f;  // what the source's filter was last given (0: no filter)
  };
  void Apply(Slot& s);

  unsigned filter_ = 0;  // the one EFX low-pass, copied onto a source as it is set
  TreeCover cover_;
  Vec3 listener_{0.0f};
  std::vector<Slot> slots_;
  std::size_t next_ = 0;  // the next slot to judge anew
};

}  // namespace fh
