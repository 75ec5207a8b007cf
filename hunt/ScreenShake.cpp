/*
 * Adds a fading offset to the object's position late in the frame, for as long as the timer set by
 * Shake() lasts; a new call restarts it at full strength.
 */
#include "hunt/ScreenShake.h"

#include <cmath>

#include "platform/GameObject.h"

namespace fh {

void ScreenShake::Describe(ClassInfo<ScreenShake>& c) {
  FH_HANDLERS(c, ScreenShake, Shake);
  FH_FIELDS(c, ScreenShake, Seconds, Amplitude);
}

void ScreenShake::Shake() { left_ = Seconds; }

void ScreenShake::LateTick() {
  if (left_ <= 0.0f) return;
  left_ -= DeltaTime();
  if (left_ <= 0.0f || Seconds <= 0.0f) return;
  const float t = static_cast<float>(GameTime());
  // With the defaults, 0.125 s left gives half of 0.12, so 0.06.
  const float a = Amplitude * (left_ / Seconds);
  const Vec3 jolt{std::sin(t * 71.0f), std::sin(t * 53.0f + 1.3f) * 0.6f, std::sin(t * 61.0f + 2.1f)};
  Object().SetPosition(Object().Position() + jolt * a);
}

}  // namespace fh
