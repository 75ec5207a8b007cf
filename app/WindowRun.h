#pragma once
// The game in a window: one GameSession drawn by the desktop front end (desktop/FrontEnd.h).
//
// The main loop, once per frame:
//   1. the window's events become pointer events, keys and axes (queued for the frame)
//   2. the engine runs one frame of the measured length of the last one, capped at
//      kMaxFrameSeconds (desktop/FrameClock.h)
//   3. the scene is drawn, screenshots asked for during the frame are saved, sounds follow
//      their sources, the frame is shown
// With --script, the script's steps run first, at fixed 1/60 s frames, each frame drawn.
#include "app/CliContext.h"
#include "app/PlayCommand.h"

namespace fh {

// The PlayRunner of a build with the front end. Returns the exit code: 0, or 1 when no window
// could be opened or the script failed.
int RunWindowGame(const PlayOptions& options, CliContext& context);

}  // namespace fh
