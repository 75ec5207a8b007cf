#pragma once
// The advertising service, run locally: no network, no account. A rewarded video is a countdown
// of Settings::videoSeconds of real frame time.
//
// - In the window (interactive), the video is an overlay the front end draws from Overlay() (as
//   a RewardedVideoScreen): it completes as watched when the countdown reaches zero, or as not
//   watched when the player presses Close() before that.
// - Headless, nobody can press anything: the video ends with Settings::headlessOutcome, watched
//   when the countdown has run out, closed on the frame after it was shown.
//
// The completion callback always comes on the main thread, from a later frame than the one that
// showed the video (LocalAdvertisingPolling steps the service in the frame's input step), and
// exactly once per ShowRewardedVideo call. A video asked for while another is showing, or while
// none is available, completes as not watched on the next frame.
//
// Banners and the medium rectangle are never shown here, so hiding them does nothing.
#include <functional>
#include <string>
#include <vector>

#include "platform/Advertising.h"
#include "platform/Engine.h"
#include "platform/FrameSystem.h"
#include "platform/RewardedVideoScreen.h"

namespace fh {

class LocalAdvertising : public AdvertisingService, public RewardedVideoScreen {
 public:
  enum class Outcome { Watched, Closed };

  struct Settings {
    bool available = true;               // whether a rewarded video can be shown
    Outcome headlessOutcome = Outcome::Watched;
    float videoSeconds = 5.0f;           // length of the countdown, seconds (> 0)
    bool interactive = false;            // true in the window: the player ends the video
  };

  explicit LocalAdvertising(Settings settings);

  void Initialize() override;
  bool IsRewardedVideoAvailable() override;
  void ShowRewardedVideo(std::function<void(bool watchedToEnd)> done) override;
  void HideBanner1() override {}
  void HideBanner2() override {}
  void HideMediumRectangle() override {}

  State Overlay() const override;
  // The callback of a video the player closed comes on the next Update.
  void Close() override;

  // Advances the countdown by `realSeconds` and delivers what is due. Main thread, once a frame.
  void Update(float realSeconds);

  bool Initialized() const { return initialized_; }

 private:
  Settings settings_;
  bool initialized_ = false;
  std::function<void(bool)> showing_;     // the callback of the video on screen
  float secondsLeft_ = 0.0f;
  bool closeRequested_ = false;
  bool shownThisFrame_ = false;
  std::vector<std::function<void(bool)>> refused_;  // complete as not watched on the next Update
};

// Steps the run's LocalAdvertising (registered in the ServiceRegistry under its own type as well
// as AdvertisingService) at the input step of every frame, by the unscaled frame time: a paused
// game still plays its video. Engine::System<LocalAdvertisingPolling>() installs it.
class LocalAdvertisingPolling : public FrameSystem {
 public:
  static constexpr FramePhase kPhase = FramePhase::Input;
  void Step(Engine& engine) override {
    if (LocalAdvertising* ads = engine.Services().Get<LocalAdvertising>()) ads->Update(engine.UnscaledDeltaTime());
  }
};

}  // namespace fh
