#pragma once
// The menu's vibration setting, beside its graphics and sound settings: whether a hunt's blows
// pulse the phone (progress/HitPulse). Stored as "Vibration": 0 on (the default), 1 off. When it
// first runs it shows the stored choice's marker; SelectVibration is bound to the ON and OFF
// buttons (0 and 1).
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class VibrationSetting : public Behaviour {
  FH_BEHAVIOUR(VibrationSetting)
 public:
  static void Describe(ClassInfo<VibrationSetting>& c);

  GameObject* VibrationOn = nullptr;   // scene; marker shown while vibration is on
  GameObject* VibrationOff = nullptr;  // scene; marker shown while it is off

  // 0: on; any other value: off (stored as 1).
  void SelectVibration(int val);

 protected:
  void FirstRun() override;

 private:
  void ShowMarkers(bool on);
};

}  // namespace fh
