#pragma once
// The cool-down of a skill button: it sits on the button, whose Image shows the cool-down as
// its fill. A press (DisabledBtn, bound in the scene) disables the button and empties the fill;
// the fill then rises by 0.05 per second of game time (20 s in all; a pause holds it) and the
// button is enabled again on the frame the fill reaches 1.
//
// States: ready (isstart false, button enabled) and cooling down (isstart true, button
// disabled). What the skill does on the press is bound beside it in the scene (SkillBurst).
#include "platform/Behaviour.h"

namespace fh {

class Button;
class Image;

class EnabledSkillAgainScript : public Behaviour {
  FH_BEHAVIOUR(EnabledSkillAgainScript)
 public:
  static constexpr float kRefillPerSecond = 0.05f;
  static void Describe(ClassInfo<EnabledSkillAgainScript>& c);

  bool isstart = false;  // true while the cool-down runs

  void DisabledBtn();
  void EnabledBtn();

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  // The button and fill image of this object; asserted: the scene puts the behaviour on a button.
  Button& TheButton() const;
  Image& Fill();

  // The fill image, looked up on first use: the cool-down reads it every frame, and it lives on
  // this behaviour's own object.
  Image* fill_ = nullptr;
};

}  // namespace fh
