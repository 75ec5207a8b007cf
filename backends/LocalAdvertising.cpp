/*
 * Plays a rewarded video as a countdown and reports the outcome through the caller's callback.
 * ShowRewardedVideo puts the callback in showing_, which being set means a video is on screen, or
 * in refused_ when none can start. Update, stepped once a frame, answers the refused ones first,
 * then ends the video or counts it down.
 */
#include "backends/LocalAdvertising.h"

#include <cassert>
#include <utility>

#include "platform/Log.h"

namespace fh {

LocalAdvertising::LocalAdvertising(Settings settings) : settings_(settings) {
  assert(settings_.videoSeconds > 0.0f && "the rewarded video's length must be positive (check the ads options)");
}

void LocalAdvertising::Initialize() {
  if (!initialized_) Log(std::string("Advertising initialised (local; rewarded videos ") +
                         (settings_.available ? "available" : "unavailable") + ")");
  initialized_ = true;
}

bool LocalAdvertising::IsRewardedVideoAvailable() { return settings_.available && !showing_; }

void LocalAdvertising::ShowRewardedVideo(std::function<void(bool)> done) {
  // Calling an empty std::function throws, and an empty showing_ would read as no video.
  if (!done) done = [](bool) {};
  if (!IsRewardedVideoAvailable()) {
    refused_.push_back(std::move(done));
    return;
  }
  showing_ = std::move(done);
  secondsLeft_ = settings_.videoSeconds;
  closeRequested_ = false;
  shownThisFrame_ = true;
  Log("Rewarded video started");
}

RewardedVideoScreen::State LocalAdvertising::Overlay() const {
  return {static_cast<bool>(showing_), showing_ ? secondsLeft_ : 0.0f, settings_.videoSeconds};
}

void LocalAdvertising::Close() {
  if (showing_) closeRequested_ = true;
}

void LocalAdvertising::Update(float realSeconds) {
  // Callbacks may ask for another video; take the lists first so that one waits for the next frame.
  std::vector<std::function<void(bool)>> refused;
  refused.swap(refused_);
  for (auto& done : refused) done(false);

  if (!showing_) return;
  // The frame that showed the video does not count towards it: the callback always comes later.
  if (shownThisFrame_) {
    shownThisFrame_ = false;
    return;
  }
  if (!settings_.interactive && settings_.headlessOutcome == Outcome::Closed) closeRequested_ = true;
  // Tested before the countdown, so a close on the frame the time would run out still counts as
  // not watched.
  if (closeRequested_) {
    Log("Rewarded video closed before its end");
    auto done = std::move(showing_);
    // Cleared before the callback runs, so the callback can start another video; clearing
    // afterwards would wipe out that new one.
    showing_ = nullptr;
    done(false);
    return;
  }
  // With 5 s and frames of 0.25 s, the video ends on the 20th Update that reaches this line.
  secondsLeft_ -= realSeconds;
  if (secondsLeft_ <= 0.0f) {
    Log("Rewarded video watched to the end");
    auto done = std::move(showing_);
    showing_ = nullptr;
    secondsLeft_ = 0.0f;
    done(true);
  }
}

}  // namespace fh
