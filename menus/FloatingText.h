#pragma once
// A text that floats up and fades out once shown, then removes its object: the floating
// not-enough text of the shop (each refused purchase shows a copy of a hidden template).
#include "platform/Behaviour.h"

namespace fh {

class FloatingText : public Behaviour {
  FH_BEHAVIOUR(FloatingText)
 public:
  static void Describe(ClassInfo<FloatingText>& c);

  float FadeSeconds = 1.5f;  // game seconds from fully shown to gone
  float RiseSpeed = 60.0f;   // canvas units per game second

 protected:
  void Activated() override;
  void Tick() override;

 private:
  float age = 0.0f;
  float startAlpha = 1.0f;
};

}  // namespace fh
