#pragma once
// The fixed frame time of the headless runs (autoplay, scripts, `headless`) and of scripts played
// in a window: game seconds per frame, so the same save, seed and clock give the same run.
namespace fh {

inline constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

}  // namespace fh
