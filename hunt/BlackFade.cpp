/*
 * Derives the image's alpha from the time since the object was last shown: Activated restarts the
 * clock, Tick advances it, and both go through Apply, so a showing's first frame already has the
 * right darkness.
 */
#include "hunt/BlackFade.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Image.h"

namespace fh {

namespace {
constexpr double kSceneOpening = 0.1;  // seconds of game time in which a showing is the opening
}

void BlackFade::Describe(ClassInfo<BlackFade>& c) {
  FH_FIELDS(c, BlackFade, FadeIn, HoldUntil, FadeOut);
}

void BlackFade::Activated() {
  // The alpha is read once only, because Apply overwrites it and a later reading would take a
  // faded value for the full one.
  if (!image_) {
    image_ = Object().GetComponent<Image>();
    if (image_) alpha_ = image_->color.a;
  }
  age_ = 0.0f;
  fromBlack_ = GameTime() < kSceneOpening;
  Apply();
}

void BlackFade::Tick() {
  age_ += DeltaTime();
  Apply();
}

void BlackFade::Apply() {
  float d = 1.0f;
  if (!fromBlack_ && FadeIn > 0.0f && age_ < FadeIn) d = age_ / FadeIn;
  // With the defaults, an age of 1.55 s gives 1 - 0.45 / 0.9 = 0.5.
  if (age_ > HoldUntil) d = FadeOut > 0.0f ? std::max(0.0f, 1.0f - (age_ - HoldUntil) / FadeOut) : 0.0f;
  darkness_ = d;
  if (image_) image_->color.a = alpha_ * d;
}

}  // namespace fh
