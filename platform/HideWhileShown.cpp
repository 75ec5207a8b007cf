/*
 * Sets the other object's own active flag opposite to this one's showing; a null `hidden` is
 * skipped.
 */
#include "platform/HideWhileShown.h"

#include "platform/GameObject.h"

namespace fh {

void HideWhileShown::Describe(ClassInfo<HideWhileShown>& c) { FH_FIELDS(c, HideWhileShown, hidden); }

void HideWhileShown::Activated() {
  if (hidden) hidden->SetActive(false);
}

void HideWhileShown::Deactivated() {
  if (hidden) hidden->SetActive(true);
}

}  // namespace fh
