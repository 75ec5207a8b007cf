#pragma once
// The game in a window: one GameSession drawn by a FrontEnd.
//
// The main loop, once per frame:
//   1. the window's events become pointer events, keys and axes (queued for the frame)
//   2. the engine runs one frame of the measured length of the last one, capped at 0.1 s, so a
//      stall (a dragged window, a slow disk) never turns into a jump
//   3. the scene is drawn, screenshots asked for during the frame are saved, sounds follow
//      their sources, the frame is shown
// With --script, the script's steps run first, at fixed 1/60 s frames, each frame drawn.
#include <cstdint>

#include "app/CliContext.h"
#include "app/PlayCommand.h"

namespace fh {

inline constexpr float kMaxFrameSeconds = 0.1f;

// The frame time from two performance-counter readings (`frequency` ticks per second).
float FrameSeconds(std::uint64_t now, std::uint64_t last, std::uint64_t frequency);

// The PlayRunner of the window front end. Returns the exit code: 0, or 1 when no window could be
// opened or the script failed.
int RunDesktopGame(const PlayOptions& options, CliContext& context);

}  // namespace fh
