/*
 * Offers the scene one handler that strips the event trigger from its own object while the stored
 * level is 1.
 */
#include "hunt/TutorialFalse.h"

#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "kinds/StoreKeys.h"

namespace fh {

void TutorialFalse::Describe(ClassInfo<fh::TutorialFalse>& c) { c.Handler("TutorialFalse", &TutorialFalse::Run); }

void TutorialFalse::Run() {
  if (Store().Get(keys::kCurrentLevel) != 1) return;
  // With no trigger on the object, the call does nothing.
  if (EventTrigger* trigger = Object().GetComponent<EventTrigger>()) GetEngine().DestroyComponent(trigger);
}

}  // namespace fh
