/*
 * Fires a button's bindings when a click is accepted.
 */
#include "platform/Button.h"

#include "platform/GameObject.h"

namespace fh {

bool Button::Click() {
  if (!IsInteractable() || !Object().ActiveInHierarchy()) return false;
  FireAll(onClick);
  return true;
}

}  // namespace fh
