#include "menus/VibrationSetting.h"

#include "platform/ProgressStore.h"
#include "platform/SceneRefs.h"
#include "kinds/StoreKeys.h"

namespace fh {

void VibrationSetting::Describe(ClassInfo<VibrationSetting>& c) {
  FH_HANDLERS(c, VibrationSetting, SelectVibration);
  FH_FIELDS(c, VibrationSetting, VibrationOn, VibrationOff);
}

// Only the markers: a save that never touched the setting keeps no key for it.
void VibrationSetting::FirstRun() { ShowMarkers(Store().Get(keys::kVibration) == 0); }

void VibrationSetting::SelectVibration(int val) {
  ShowMarkers(val == 0);
  Store().Set(keys::kVibration, val == 0 ? 0 : 1);
}

void VibrationSetting::ShowMarkers(bool on) {
  refs::SetActive(VibrationOn, on);
  refs::SetActive(VibrationOff, !on);
}

}  // namespace fh
