#pragma once
// A rewarded video shown in the window, as the front end sees it: what to draw while it shows, and
// the player's Close button. The advertising service that plays videos in the window implements it
// (backends/LocalAdvertising), so the front end draws the video and takes its presses without
// knowing the service.
namespace fh {

class RewardedVideoScreen {
 public:
  struct State {
    bool showing = false;
    float secondsLeft = 0.0f;
    float videoSeconds = 0.0f;
  };

  virtual ~RewardedVideoScreen() = default;
  virtual State Overlay() const = 0;
  // The player's Close button: ends the showing video as not watched. Does nothing when no video
  // shows.
  virtual void Close() = 0;
};

}  // namespace fh
