#pragma once
// The hunt's black image as a fade rather than a cut: each time its object is shown it darkens
// over `FadeIn` seconds, stays black until `HoldUntil` seconds after it was shown (what is
// swapped under it, such as the wolf's model at the stream, is swapped by then) and clears
// again over the following `FadeOut` seconds, whatever hides it at the end. Shown in the
// scene's first moment (the hunt opening from black) it starts fully black.
#include "platform/Behaviour.h"

namespace fh {

class Image;

class BlackFade : public Behaviour {
  FH_BEHAVIOUR(BlackFade)
 public:
  static void Describe(ClassInfo<BlackFade>& c);

  float FadeIn = 0.35f;
  float HoldUntil = 1.1f;
  float FadeOut = 0.9f;

  // The image's darkness now, 0..1 of its own alpha.
  float Darkness() const { return darkness_; }

 protected:
  void Activated() override;
  void Tick() override;

 private:
  void Apply();
  Image* image_ = nullptr;
  float alpha_ = 1.0f;  // the image's own alpha
  float age_ = 0.0f;
  bool fromBlack_ = false;
  float darkness_ = 1.0f;
};

}  // namespace fh
