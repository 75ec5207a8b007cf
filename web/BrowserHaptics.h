#pragma once
// The page's Haptics: navigator.vibrate, through fhVibrate (web/page-play.js), which lets a pulse
// pass where the browser has no vibration or the player has not touched the page yet.
#include "platform/Haptics.h"

namespace fh {

class BrowserHaptics : public Haptics {
 public:
  void Pulse(int milliseconds) override;
};

}  // namespace fh
