#pragma once
// What the run's renderer does with the quality levels, as a service
// (engine.Services().Get<GraphicsInfo>()): the window's front end tells it when the window opens;
// a run without a window has none.
namespace fh {

struct GraphicsInfo {
  // The quality levels differ here only in how far the camera draws: a software renderer (no
  // graphics card) leaves the shadow map, multisampling and the full ground cover out at every
  // level.
  bool qualityIsDrawDistanceOnly = false;
};

}  // namespace fh
