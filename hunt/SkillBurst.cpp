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
  c.Handler("Release", &SkillBurst::Release)
      .Handler("EndBurst", &SkillBurst::EndBurst)
      .Field("Duration", &SkillBurst::Duration)
      .Field("BurstCount", &SkillBurst::BurstCount);
}

void SkillBurst::Created() {
  if (Collider* c = BurstCollider(Object())) c->SetEnabled(false);
}

void SkillBurst::Release() {
  Collider* c = BurstCollider(Object());
  if (!c) return;
  ++BurstCount;
  c->SetEnabled(true);
  CancelInvoke("EndBurst");
  Invoke("EndBurst", Duration);
}

void SkillBurst::EndBurst() {
  if (Collider* c = Object().GetComponent<Collider>()) c->SetEnabled(false);
}

}  // namespace fh
