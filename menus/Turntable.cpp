#include "menus/Turntable.h"

#include <cmath>

#include "platform/GameObject.h"

namespace fh {

void Turntable::Describe(ClassInfo<Turntable>& c) { FH_FIELDS(c, Turntable, DegreesPerSecond, Angle); }

void Turntable::Created() { Object().SetLocalEulerAngles({0.0f, Angle, 0.0f}); }

void Turntable::Tick() {
  // Kept within one turn, so the angle never loses precision however long the shop stays open.
  Angle = std::fmod(Angle + DegreesPerSecond * DeltaTime(), 360.0f);
  if (Angle < 0.0f) Angle += 360.0f;
  Object().SetLocalEulerAngles({0.0f, Angle, 0.0f});
}

}  // namespace fh
