/*
 * Runs a button's cool-down on the flag isstart: DisabledBtn sets it, Tick refills the image while
 * it is set, and EnabledBtn clears it once the image is full. The fill amount is itself the timer,
 * so no separate clock is kept.
 */
#include "hunt/EnabledSkillAgainScript.h"

#include <cassert>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

namespace fh {

void EnabledSkillAgainScript::Describe(ClassInfo<EnabledSkillAgainScript>& c) {
  FH_HANDLERS(c, EnabledSkillAgainScript, DisabledBtn, EnabledBtn);
  FH_FIELDS(c, EnabledSkillAgainScript, isstart);
}

// Whatever value isstart held before is dropped, so the behaviour begins in the ready state.
void EnabledSkillAgainScript::FirstRun() { isstart = false; }

void EnabledSkillAgainScript::DisabledBtn() {
  isstart = true;
  TheButton().SetInteractable(false);
  Fill().SetFillAmount(0.0f);
}

void EnabledSkillAgainScript::Tick() {
  if (!isstart) return;
  Image& fill = Fill();
  // The image clamps the sum, so the last step lands on exactly 1.
  fill.SetFillAmount(fill.FillAmount() + DeltaTime() * kRefillPerSecond);
  // Read back after the clamp; a frame of 0.02 s adds 0.001, so a refill takes about 1000 such
  // frames.
  if (fill.FillAmount() >= 1.0f) EnabledBtn();
}

void EnabledSkillAgainScript::EnabledBtn() {
  isstart = false;
  TheButton().SetInteractable(true);
  Fill().SetFillAmount(1.0f);
}

Button& EnabledSkillAgainScript::TheButton() const {
  Button* b = Object().GetComponent<Button>();
  assert(b && "EnabledSkillAgainScript must sit on an object with a Button");
  return *b;
}

Image& EnabledSkillAgainScript::Fill() {
  if (!fill_) fill_ = Object().GetComponent<Image>();
  assert(fill_ && "EnabledSkillAgainScript must sit on an object with an Image (the cool-down fill)");
  return *fill_;
}

}  // namespace fh
