/*
 * Measures time as differences between performance-counter readings divided by the counter's
 * frequency, with last_ moving forward at each EndFrame.
 */
#include "desktop/FrameClock.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace fh {

float FrameSeconds(std::uint64_t now, std::uint64_t last, std::uint64_t frequency) {
  // A reading that has not advanced gives 0, which also keeps the unsigned subtraction from
  // wrapping. At 1000 ticks per second, 16 ticks give 0.016 and 500 give the cap, 0.1.
  if (frequency == 0 || now <= last) return 0.0f;
  return std::min(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency)), kMaxFrameSeconds);
}

FrameClock::FrameClock()
    : frequency_(SDL_GetPerformanceFrequency()), start_(SDL_GetPerformanceCounter()), last_(start_) {}

float FrameClock::SinceStart() const {
  return static_cast<float>(static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(frequency_));
}

void FrameClock::Restart() { last_ = SDL_GetPerformanceCounter(); }

float FrameClock::EndFrame() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const float seconds = FrameSeconds(now, last_, frequency_);
  last_ = now;
  return seconds;
}

}  // namespace fh
