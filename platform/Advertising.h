#pragma once
// The advertising service as the game calls it. The rewarded video's completion callback comes
// on the main thread, from a later frame, with true when the video was watched to the end.
#include <functional>

namespace fh {

class AdvertisingService {
 public:
  virtual ~AdvertisingService() = default;
  // Nothing is awaited; the caller goes on at once.
  virtual void Initialize() = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual void ShowRewardedVideo(std::function<void(bool watchedToEnd)> done) = 0;
  // Hiding a placement that is not shown does nothing.
  virtual void HideBanner1() = 0;
  virtual void HideBanner2() = 0;
  virtual void HideMediumRectangle() = 0;
};

// A test double: availability and outcome are fields; a shown video completes when the test
// calls FinishVideo() (or at once with autoFinish).
class ScriptedAdvertising : public AdvertisingService {
 public:
  void Initialize() override { ++initializeCount; }
  bool IsRewardedVideoAvailable() override { return available; }
  void ShowRewardedVideo(std::function<void(bool)> done) override {
    ++shownCount;
    pending_ = std::move(done);
    if (autoFinish) FinishVideo();
  }
  void HideBanner1() override { ++hideCount; }
  void HideBanner2() override { ++hideCount; }
  void HideMediumRectangle() override { ++hideCount; }

  void FinishVideo() {
    if (!pending_) return;
    auto done = std::move(pending_);
    pending_ = nullptr;
    done(watchedToEnd);
  }
  bool HasPendingVideo() const { return static_cast<bool>(pending_); }

  bool available = true;
  bool watchedToEnd = true;
  bool autoFinish = false;
  int initializeCount = 0;
  int shownCount = 0;
  int hideCount = 0;

 private:
  std::function<void(bool)> pending_;
};

}  // namespace fh
