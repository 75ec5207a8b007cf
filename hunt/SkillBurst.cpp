/*
 * Release enables the collider and books EndBurst, Tick swells the effect in between, and EndBurst
 * undoes both. A negative age_ marks that no burst runs and keeps Tick idle.
 */
#include "hunt/SkillBurst.h"

#include <algorithm>

#include "platform/Collider.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

namespace fh {

namespace {
constexpr float kEffectStart = 1.0f / 3.0f;  // of its size, as the burst is released

Collider* BurstCollider(const GameObject& o) {
  Collider* c = o.GetComponent<Collider>();
  if (!c) Log("SkillBurst on '" + o.Path() + "' has no collider; the skill does nothing");
  return c;
}
}  // namespace

void SkillBurst::Describe(ClassInfo<SkillBurst>& c) {
  FH_HANDLERS(c, SkillBurst, Release, EndBurst);
  FH_FIELDS(c, SkillBurst, Duration, BurstCount, Effect);
}

void SkillBurst::Created() {
  if (Collider* c = BurstCollider(Object())) c->SetEnabled(false);
}

void SkillBurst::Tick() {
  if (age_ < 0.0f || !Effect) return;
  age_ += DeltaTime();
  // At half of Duration t is 0.5 and the scale 1/3 + 2/3 * 0.5 = 2/3; a Duration of 0 or less
  // gives full size at once.
  const float t = Duration > 0.0f ? std::min(1.0f, age_ / Duration) : 1.0f;
  Effect->SetLocalScale(effectSize_ * (kEffectStart + (1.0f - kEffectStart) * t));
}

void SkillBurst::Release() {
  Collider* c = BurstCollider(Object());
  if (!c) return;
  ++BurstCount;
  c->SetEnabled(true);
  // Read only outside a burst: during one the scale is partly swollen, and taking it would shrink
  // the effect for good.
  if (Effect && age_ < 0.0f) effectSize_ = Effect->LocalScale();
  age_ = 0.0f;
  if (Effect) {
    Effect->SetLocalScale(effectSize_ * kEffectStart);
    Effect->SetActive(true);
  }
  // Otherwise the earlier release's pending call would cut the renewed burst short.
  CancelInvoke(&SkillBurst::EndBurst);
  Invoke(&SkillBurst::EndBurst, Duration);
}

void SkillBurst::EndBurst() {
  if (Collider* c = Object().GetComponent<Collider>()) c->SetEnabled(false);
  age_ = -1.0f;
  if (Effect) {
    Effect->SetActive(false);
    Effect->SetLocalScale(effectSize_);
  }
}

}  // namespace fh
