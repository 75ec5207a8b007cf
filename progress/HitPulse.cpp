#include "progress/HitPulse.h"

#include "platform/Haptics.h"
#include "platform/ProgressStore.h"
#include "progress/StoreKeys.h"

namespace fh {

void PulseForHit(Engine& engine, int milliseconds) {
  if (engine.Store().GetInt(keys::kVibration, 0) != 0) return;
  if (Haptics* haptics = engine.Services().Get<Haptics>()) haptics->Pulse(milliseconds);
}

}  // namespace fh
