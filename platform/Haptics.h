#pragma once
// A device's vibration motor: a short pulse a player feels in the hand. A run without one (the
// desktop window, the tools, the tests that do not ask) has no Haptics service, and nothing pulses.
namespace fh {

class Haptics {
 public:
  virtual ~Haptics() = default;
  // One pulse of about `milliseconds`; a device that cannot, or a browser that will not yet (no
  // tap on the page so far), lets it pass.
  virtual void Pulse(int milliseconds) = 0;
};

}  // namespace fh
