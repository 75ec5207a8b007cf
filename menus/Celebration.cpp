/*
 * Plays a burst each time its object is activated: child sparks fly outwards and fade, with an
 * optional sound and timed hiding. Activated records the starting layout and resets the age; Tick
 * advances it and Place draws every frame from that record.
 */
#include "menus/Celebration.h"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"

namespace fh {

void Celebration::Describe(ClassInfo<Celebration>& c) {
  FH_HANDLERS(c, Celebration, Hide);
  FH_FIELDS(c, Celebration, Seconds, Spread, ShowSeconds, Sparks, Sting);
}

void Celebration::Activated() {
  // The places and colours the scene gave, taken once, before the first burst moves them.
  if (sparks_.empty() && Sparks) {
    for (const GameObject* child : Sparks->Children()) {
      const auto* rect = child->GetComponent<RectTransform>();
      const auto* image = child->GetComponent<Image>();
      // Children lacking a component still get an entry, keeping sparks_ index-matched to the
      // children.
      sparks_.push_back({rect ? rect->anchoredPosition : Vec2{0.0f}, image ? image->color.a : 1.0f});
    }
  }
  age_ = 0.0f;
  Place(0.0f);
  if (Sting) Sting->Play();
  // A Hide pending from an earlier showing would close this one early.
  CancelInvoke(&Celebration::Hide);
  if (ShowSeconds > 0.0f) Invoke(&Celebration::Hide, ShowSeconds);
}

void Celebration::Hide() { Object().SetActive(false); }

void Celebration::Tick() {
  if (age_ >= Seconds) return;
  age_ += DeltaTime();
  // Without the clamp, an overshoot would pull sparks back and make alpha negative.
  Place(Seconds > 0.0f ? std::min(1.0f, age_ / Seconds) : 1.0f);
}

// `t` from 0 (as placed) to 1 (flown out and gone); fast at first, slowing as it fades.
void Celebration::Place(float t) {
  // Halfway, t = 0.5 gives out = 0.75 and half the alpha.
  const float out = 1.0f - (1.0f - t) * (1.0f - t);
  if (!Sparks) return;
  const auto& children = Sparks->Children();
  for (std::size_t i = 0; i < children.size() && i < sparks_.size(); ++i) {
    const Spark& s = sparks_[i];
    const float length = std::sqrt(s.start.x * s.start.x + s.start.y * s.start.y);
    // A spark at the origin has no direction, so it flies along +y.
    const Vec2 away = length > 0.0f ? s.start * (1.0f / length) : Vec2{0.0f, 1.0f};
    if (auto* rect = children[i]->GetComponent<RectTransform>()) rect->anchoredPosition = s.start + away * (Spread * out);
    if (auto* image = children[i]->GetComponent<Image>()) image->color.a = s.alpha * (1.0f - t);
  }
}

}  // namespace fh
