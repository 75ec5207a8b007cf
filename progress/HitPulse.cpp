/*
 * Reads the setting and looks up the service afresh for each hit, so changing either affects the
 * next one.
 */
#include "progress/HitPulse.h"

#include "platform/Haptics.h"
#include "platform/ProgressStore.h"
#include "kinds/StoreKeys.h"

namespace fh {

void PulseForHit(Engine& engine, int milliseconds) {
  if (engine.Store().Get(keys::kVibration) != 0) return;
  if (Haptics* haptics = engine.Services().Get<Haptics>()) haptics->Pulse(milliseconds);
}

}  // namespace fh
