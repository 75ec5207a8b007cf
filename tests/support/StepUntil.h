#pragma once
// Frames run against real time, for tests that wait on something outside the game loop (a
// loopback server, a worker thread).
#include <chrono>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

namespace fh::test {

// Runs `frame` (with a short real pause after each, so the other side gets time) until `done`
// holds, checked before every frame, or 20 s of real time pass; a test failure when it never
// held. Returns the number of frames run.
inline int StepUntil(const std::function<void()>& frame, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  int frames = 0;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    frame();
    ++frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(done()) << "gave up waiting after " << frames << " frames";
  return frames;
}

}  // namespace fh::test
