#pragma once
// The window's wall clock, from the performance counter: real seconds since the run began (for
// what moves on its own: water, coins, the caret) and the measured length of each frame, capped
// at kMaxFrameSeconds so a stall (a dragged window, a slow disk) never turns into a jump.
#include <cstdint>

namespace fh {

inline constexpr float kMaxFrameSeconds = 0.1f;

// The frame time from two performance-counter readings (`frequency` ticks per second).
float FrameSeconds(std::uint64_t now, std::uint64_t last, std::uint64_t frequency);

class FrameClock {
 public:
  FrameClock();  // starts now; the first frame is measured from here too
  float SinceStart() const;
  // Starts measuring the next frame from now.
  void Restart();
  // The capped length of the frame that ends now; the next one starts.
  float EndFrame();

 private:
  std::uint64_t frequency_;
  std::uint64_t start_;
  std::uint64_t last_;
};

}  // namespace fh
