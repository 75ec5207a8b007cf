/*
 * Turns key presses into numbered capture requests and settles each on a later Tick. Outcomes are
 * collected before the key is tested, so a new press picks its number from an up-to-date counter_
 * and waiting_. Only a saved file moves counter_ and the stored number.
 */
#include "progress/ScreenShotScript.h"

#include <algorithm>
#include <string>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/ScreenCapture.h"
#include "kinds/StoreKeys.h"
#include "progress/SaveNotice.h"

namespace fh {
namespace {
std::string ImageFileName(int number) { return "Image" + std::to_string(number) + ".png"; }
}  // namespace

void ScreenShotScript::Describe(ClassInfo<ScreenShotScript>& c) { FH_FIELDS(c, ScreenShotScript, resolutionX); }

void ScreenShotScript::FirstRun() { counter_ = Store().Get(keys::kImageName); }

void ScreenShotScript::Tick() {
  FollowRequests();
  if (!GetEngine().System<Input>().WentDown("F")) return;
  auto* capture = GetEngine().Services().Get<ScreenCapture>();
  // Presses before the last one's file is reported take the numbers after it.
  const int number = (waiting_.empty() ? counter_ : waiting_.back()) + 1;
  const std::string name = ImageFileName(number);
  Log("ScreenShot " + name);
  // Without the service the press is only logged and its number stays free for the next one.
  if (!capture) return;
  capture->CaptureScreenshot(name, resolutionX);
  waiting_.push_back(number);
}

void ScreenShotScript::FollowRequests() {
  if (waiting_.empty()) return;
  auto* capture = GetEngine().Services().Get<ScreenCapture>();
  if (!capture) {
    waiting_.clear();  // the front end went away with the requests
    return;
  }
  // Filled in the old order, so the last entry stays the highest number asked for.
  std::vector<int> still;
  for (const int number : waiting_) {
    const std::string name = ImageFileName(number);
    std::string problem;
    switch (capture->TakeOutcome(name, problem)) {
      case ScreenCapture::Outcome::Waiting: still.push_back(number); break;
      case ScreenCapture::Outcome::Saved:
        // A later file may be reported first: if 6 is saved before 5, the counter stays at 6.
        counter_ = std::max(counter_, number);
        Store().Set(keys::kImageName, counter_);
        break;
      // The failed number leaves the list; if 5 fails but 6 is saved, 5 remains a gap.
      case ScreenCapture::Outcome::Failed: {
        Log("ScreenShot " + name + " was not saved (" + problem + "); ImageName stays " + std::to_string(counter_));
        if (auto* notice = FindObjectOfType<SaveNotice>()) notice->Tell(SaveNotice::ScreenshotMessageFor(name, problem), kFailureNoticeSeconds);
        break;
      }
    }
  }
  waiting_ = std::move(still);
}

}  // namespace fh
