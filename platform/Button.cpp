#include "platform/Button.h"

#include "platform/GameObject.h"

namespace fh {

bool Button::Click() {
  if (!IsInteractable() || !Object().ActiveInHierarchy()) return false;
  // A handler may hide or rebind this button: fire a copy of the list.
  const std::vector<Binding> bindings = onClick;
  for (const Binding& b : bindings) b.Fire();
  return true;
}

}  // namespace fh
