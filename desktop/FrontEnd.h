#pragma once
// The desktop front end of one engine: the window, the 3D and UI renderers, sound, input and
// screenshots. It reads the scene and feeds input; the caller runs the frames:
//
//   FrontEnd fe(engine, {saveFolder});
//   while (fe.PumpEvents()) { engine.Step(dt); fe.Present(seconds); }
//
// While it lives, the engine's services hold its screenshot service (ScreenCapture).
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "desktop/GlApi.h"
#include "desktop/RenderScale.h"
#include "platform/SoundSource.h"
#include "desktop/Screenshot.h"
#include "desktop/UiLayout.h"
#include "platform/GraphicsInfo.h"

namespace fh {

class Engine;
class RewardedVideoScreen;
class Window;
class Renderer3D;
class SceneShots;
class UiRenderer;
class Audio;
class InputMapper;
class WarmUpDraws;
struct ShotCatalogue;

struct FrontEndOptions {
  std::filesystem::path saveFolder;  // screenshots and the window's remembered size go here
  bool hidden = false;               // an invisible window (tests)
  bool sound = true;                 // false: no audio device is opened
  RewardedVideoScreen* ads = nullptr;  // the rewarded video drawn over the game, when the run has one
  float renderScale = 0.0f;          // the 3D pass's share of the window; 0: chosen per frame
  // The frame time the 3D scale is chosen to keep under; 0: the played quality's own
  // (kinds/QualityProfiles.h: 60 frames a second at LOW), which the desktop window keeps.
  float frameBudgetMs = 1000.0f / 30.0f;
  // One line per presented frame: its time in milliseconds, the 3D scale, draw calls,
  // full-screen passes and the 3D pass's pixels (tab-separated). Empty: none.
  std::filesystem::path frameStats;
  // On a software renderer, draw what a graphics card does (Renderer3D::Init's full look).
  bool fullLookOnCpu = false;
  // What the UI's "shot:<name>" sprites show (null: none; each then draws as a plain picture).
  const ShotCatalogue* shots = nullptr;
  // The sounds' master volume, 0 silent .. 1 full, asked once a presented frame (null: full).
  std::function<float()> masterVolume;
  // Each bus's volume, 0 silent .. 1 full, asked once a presented frame (null: all full).
  std::function<float(SoundBus)> busVolume;
  // Whether the window losing focus lifts every finger and key and taps the control that asks
  // for it (a running hunt's pause). Off while a script drives the game: then the window's focus
  // is not the player's (another window on a shared test display takes it at random).
  bool focusLossTaps = true;
  // Make the warm-up draws over the first presented frames, each giving them about
  // kStartSliceMs, and where no scale is remembered time their passes to choose a first 3D scale
  // (WarmUpDraws.h): the window does, under the boot splash, so that play does not pay for the
  // driver's first draws. The page does not: a browser's software renderer holds each of those
  // frames for 100-300 ms, where the page's frames must stay short. Off: tests, the gallery,
  // benchmarks.
  bool warmUpDraws = false;
  // Where the UI's font atlases and the landscape's pictures were made ahead (MadeAhead.h; the
  // page's data). Empty: they are made at start.
  std::filesystem::path madeAhead;
};

class FrontEnd {
 public:
  // A frame's share of the warm-up: at least one draw, more while they are quick.
  static constexpr double kStartSliceMs = 8.0;

  FrontEnd(Engine& engine, FrontEndOptions options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // False when no window with OpenGL 3.3 could be opened (the reason is logged).
  bool Ready() const { return ready_; }
  // Whether warm-up draws are still waiting for frames (FrontEndOptions::warmUpDraws).
  bool Starting() const { return !warmUpSteps_.empty(); }
  void SetFocusLossTaps(bool taps) { options_.focusLossTaps = taps; }
  // Hands the window's events to the game; false once the player closed the window.
  bool PumpEvents();
  // The player looked away (the window lost its focus; the page's phone turned upright): fingers
  // and keys are let go, the control that stands for focus loss is tapped (the hunt's pause),
  // and what waits for its commit is saved, since the player may not come back.
  void LoseFocus();
  // Draws the active scene (3D, UI, minimap, overlay) into the back buffer; the 3D view is left
  // out while an opaque page of the UI hides the whole window. `seconds` is real time, for what
  // moves on its own (water, coins, the caret).
  void Draw(float seconds);
  // Draw, save the screenshots asked for during the frame, play sounds, show the frame.
  void Present(float seconds);
  // Waits until the GPU has drawn everything asked of it (benchmarks of whole frames).
  void Finish() const;
  // The pixels drawn last (call after Draw).
  PixelImage Capture() const;
  int Width() const;
  int Height() const;
  // How the canvas fills the window now, with the layout its size in points asks for.
  CanvasMapping Mapping() const;
  int LastDrawCalls() const { return lastStats_.drawCalls; }
  // The 3D pass's overdraw as the last Draw reported it (Renderer3D::CountOverdraw; -1 when not
  // counted or not known yet).
  float LastOverdraw() const { return lastStats_.overdraw; }
  float RenderScaleNow() const { return scale_.Scale(); }
  InputMapper& Input() { return *input_; }
  // The 3D renderer (its CPU side measured alone by a benchmark); null when not Ready().
  Renderer3D* SceneRenderer() { return renderer_.get(); }
  // What the game may tell the player of its quality levels here (platform/GraphicsInfo).
  GraphicsInfo Graphics() const;
  WindowScreenshots& Screenshots() { return screenshots_; }

 private:
  // Runs warm-up steps for up to kStartSliceMs (at least one).
  void RunWarmUp();
  // Window pixels per point on each axis (above 1 on a high-density screen, the page's device
  // pixel ratio in a browser).
  Vec2 PixelsPerPoint() const;
  // The canvas's size and layout handed to the engine.
  void FitCanvas(const CanvasMapping& mapping);
  // The frame budget the 3D scale keeps to now (FrontEndOptions::frameBudgetMs).
  float FrameBudgetMs() const;

  Engine& engine_;
  FrontEndOptions options_;
  bool ready_ = false;
  GlStats lastStats_;  // what the last Draw cost the GPU
  WindowScreenshots screenshots_;
  // render-scale.txt held a scale, so the warm-up's timing chooses none (set while scale_ is
  // made, so declared before it).
  bool scaleRemembered_ = false;
  RenderScale scale_;
  std::deque<std::function<void()>> warmUpSteps_;
  std::unique_ptr<WarmUpDraws> warmUp_;
  std::uint64_t lastPresent_ = 0;
  std::ofstream frameStats_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer3D> renderer_;
  std::unique_ptr<SceneShots> shots_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<InputMapper> input_;
};

}  // namespace fh
