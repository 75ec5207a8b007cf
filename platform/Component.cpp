/*
 * Forwards queries to the owner, which must be set, and reports enabled changes only when the flag
 * flips.
 */
#include "platform/Component.h"

#include "platform/GameObject.h"

namespace fh {

Engine& Component::GetEngine() const { return owner_->GetEngine(); }

Vec3 Component::ComposedObjectPosition() const { return owner_->Position(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  EnabledChanged();
}

}  // namespace fh
