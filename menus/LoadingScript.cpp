/*
 * Plays a fixed five-second show of captions and a filling bar; the bar follows the clock and
 * measures no actual loading. The sequence raises isloading, changes the captions and lowers the
 * flag again, while Tick moves the bar only as long as the flag is up.
 */
#include "menus/LoadingScript.h"

#include "platform/SceneRefs.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace fh {

namespace {
constexpr float kFillPerSecond = 0.2f;  // empty to full over the sequence's 5 s
}

void LoadingScript::Describe(ClassInfo<LoadingScript>& c) {
  FH_FIELDS(c, LoadingScript, LoadingText, isloading);
}

void LoadingScript::FirstRun() { StartSequence(LT()); }

void LoadingScript::Tick() {
  if (!isloading) return;
  // Adds to the bar's present amount, so it grows from whatever the scene set: half a second adds
  // 0.5 * 0.2 = 0.1.
  if (Image* bar = Bar()) bar->SetFillAmount(bar->FillAmount() + DeltaTime() * kFillPerSecond);
}

Sequence LoadingScript::LT() {
  isloading = true;
  Object().SetActive(true);
  Caption("Collecting Information...");
  co_await Wait(1.0f);
  Caption("Loading Assets...");
  co_await Wait(1.0f);
  Caption("Setting Envoirnment...");
  co_await Wait(1.0f);
  Caption("Finalizing Gameplay...");
  co_await Wait(1.0f);
  Caption("Load Game...");
  co_await Wait(1.0f);
  // The flag drops first: hiding the object ends this sequence.
  isloading = false;
  Object().SetActive(false);
}

void LoadingScript::Caption(const char* text) {
  if (LoadingText) refs::SetLabel(LoadingText->GetComponent<Text>(), text);
}

// Goes down one child at a time and gives null if a level or the Image is missing; Tick then
// leaves the bar alone.
Image* LoadingScript::Bar() const {
  GameObject& self = Object();
  GameObject* holder = self.ChildCount() > 0 ? self.Child(0) : nullptr;
  GameObject* bar = holder && holder->ChildCount() > 0 ? holder->Child(0) : nullptr;
  return bar ? bar->GetComponent<Image>() : nullptr;
}

}  // namespace fh
