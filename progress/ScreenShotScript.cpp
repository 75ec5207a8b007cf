#include "progress/ScreenShotScript.h"

#include <string>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/ScreenCapture.h"
#include "kinds/StoreKeys.h"

namespace fh {

void ScreenShotScript::Describe(ClassInfo<ScreenShotScript>& c) { FH_FIELDS(c, ScreenShotScript, resolutionX); }

void ScreenShotScript::FirstRun() { counter_ = Store().Get(keys::kImageName); }

void ScreenShotScript::Tick() {
  if (!GetEngine().System<Input>().WentDown("F")) return;
  ++counter_;
  Store().Set(keys::kImageName, counter_);
  const std::string name = "Image" + std::to_string(counter_) + ".png";
  Log("ScreenShot " + name);
  if (auto* capture = GetEngine().Services().Get<ScreenCapture>()) capture->CaptureScreenshot(name, resolutionX);
}

}  // namespace fh
