#pragma once
// The mix's volumes, one slider per bus (in SoundBus order: effects, music, ambience, voices),
// each with a quieter and a louder button beside it for keys and pads: Open shows Panel with the
// stored percents (kinds/StoreKeys.h, "MusicVolume", ...), and every change the player makes
// is written at once, in whole percents, and shown in its percent label. Close hides Panel.
// The menu's settings and the hunt's pause dialog each open one. "Sound" stays the master
// switch: these only weigh the buses against each other.
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class GameObject;
class Slider;
class Text;

class MixSettings : public Behaviour {
  FH_BEHAVIOUR(MixSettings)
 public:
  static void Describe(ClassInfo<MixSettings>& c);

  static constexpr int kStepPercent = 10;

  GameObject* Panel = nullptr;   // scene; hidden until Open
  std::vector<Slider*> Sliders;  // scene; one per bus
  std::vector<Text*> Percents;   // scene; one per bus, "80%"

  void Open();
  void Close();
  void Quieter(int bus);
  void Louder(int bus);

 protected:
  void LateTick() override;  // after the frame's pointer events, so a drag is stored in its frame

 private:
  void Show(int bus, int percent);
  void Write(int bus);
  std::vector<int> seenMoves_;
};

}  // namespace fh
