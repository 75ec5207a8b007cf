/*
 * Switches the object's collider on for Duration and off again through a delayed call: Created
 * starts it off, and Release turns it on and schedules EndBurst.
 */
#include "hunt/SkillBurst.h"

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fh {

namespace {
Collider* BurstCollider(const GameObject& o) {
  Collider* c = o.GetComponent<Collider>();
  if (!c) Log("SkillBurst on '" + o.Path() + "' has no collider; the skill does nothing");
  return c;
}
}  // namespace

void SkillBurst::Describe(ClassInfo<SkillBurst>& c) {
  FH_HANDLERS(c, SkillBurst, Release, EndBurst);
  FH_FIELDS(c, SkillBurst, Duration, BurstCount);
}

void SkillBurst::Created() {
  if (Collider* c = BurstCollider(Object())) c->SetEnabled(false);
}

void SkillBurst::Release() {
  Collider* c = BurstCollider(Object());
  if (!c) return;
  ++BurstCount;
  c->SetEnabled(true);
  // Drops the end still pending from an earlier release; otherwise a second release 0.2 s into a
  // 0.3 s burst would be cut off 0.1 s later.
  CancelInvoke(&SkillBurst::EndBurst);
  Invoke(&SkillBurst::EndBurst, Duration);
}

void SkillBurst::EndBurst() {
  if (Collider* c = Object().GetComponent<Collider>()) c->SetEnabled(false);
}

}  // namespace fh
