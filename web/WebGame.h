#pragma once
// The game in a web page: one GameSession drawn by the same FrontEnd as the desktop window (SDL
// runs on the page's canvas, the renderer on WebGL 2), stepped by the browser's animation frame.
//
// Once per animation frame:
//   1. the canvas's events become pointer events, keys and axes (FrontEnd::PumpEvents)
//   2. the engine runs one frame of the measured length of the last one, capped at 0.1 s (a tab
//      in the background gets no frames, and coming back must not jump)
//   3. the scene is drawn and sounds follow their sources
//   4. when the frame's commit wrote the save, the save folder goes to the browser's storage
// RunWebGame starts the loop and returns; the page keeps running the frames. When the page is
// hidden or closed (no more frames may come), fh_page_hidden commits and hands the save over
// (web/save-storage.js, BrowserSaveStorage::FlushNow).
#include "app/CliContext.h"
#include "app/PlayCommand.h"

namespace fh {

// Where the page reads the remote ad switch: a document beside the page itself (the host puts it
// there, or answers 404 and the ads stay as they were).
inline constexpr const char* kPageAdSwitchAddress = "ad-switch.json";

// The PlayRunner of the web page. 0 once the loop runs; 1 when no WebGL 2 context could be had
// or the session could not start.
int RunWebGame(const PlayOptions& options, CliContext& context);

}  // namespace fh
