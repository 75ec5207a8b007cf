/*
 * Raises its object and fades the label on each Tick, starting from the alpha found at activation,
 * and destroys the object once the fade reaches zero.
 */
#include "menus/FloatingText.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"

namespace fh {

void FloatingText::Describe(ClassInfo<FloatingText>& c) {
  FH_FIELDS(c, FloatingText, FadeSeconds, RiseSpeed);
}

void FloatingText::Activated() {
  if (const Text* label = Object().GetComponent<Text>()) startAlpha = label->color.a;
}

void FloatingText::Tick() {
  age += DeltaTime();
  if (auto* rect = Object().GetComponent<RectTransform>()) rect->anchoredPosition.y += RiseSpeed * DeltaTime();
  // With FadeSeconds 1.5, an age of 0.75 leaves 0.5. Zero or less skips the division and ends the
  // text on its first Tick.
  const float left = FadeSeconds > 0.0f ? std::max(0.0f, 1.0f - age / FadeSeconds) : 0.0f;
  if (auto* label = Object().GetComponent<Text>()) label->color.a = startAlpha * left;
  if (left <= 0.0f) GetEngine().Destroy(&Object());
}

}  // namespace fh
