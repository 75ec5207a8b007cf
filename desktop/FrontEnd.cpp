/*
 * Builds the window, renderers, sound and input of one engine, then carries each frame between
 * them. PumpEvents fits the engine's canvas to the window and passes events to the input; after
 * the caller steps the engine, Present runs waiting warm-up work, draws, saves screenshots,
 * updates the sound and swaps. The time between swaps feeds the 3D render scale, which the next
 * frame is drawn at. The constructor sets ready_ only when all the required parts opened, and the
 * frame methods do nothing without it.
 */
#include "desktop/FrontEnd.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "desktop/AdOverlay.h"
#include "desktop/Audio.h"
#include "desktop/GlApi.h"
#include "desktop/InputMapper.h"
#include "desktop/Renderer3D.h"
#include "desktop/SceneShots.h"
#include "desktop/SceneView.h"
#include "desktop/UiRenderer.h"
#include "desktop/WarmUpDraws.h"
#include "desktop/Window.h"
#include "kinds/QualityProfiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "platform/RewardedVideoScreen.h"

namespace fh {

namespace {
// An empty folder means nothing is remembered. The path then stays empty instead of becoming a
// bare file name in the working directory.
std::filesystem::path InSaveFolder(const std::filesystem::path& folder, const char* name) {
  return folder.empty() ? std::filesystem::path() : folder / name;
}
}  // namespace

// The options are moved into options_ first, so the later initialisers must read options_ and not
// the parameter. FrameBudgetMs() already runs here and needs both engine_ and options_, which are
// therefore declared before scale_.
FrontEnd::FrontEnd(Engine& engine, FrontEndOptions options)
    : engine_(engine),
      options_(std::move(options)),
      screenshots_(options_.saveFolder),
      scale_(FrameBudgetMs(), options_.renderScale,
             RenderScale::Load(InSaveFolder(options_.saveFolder, "render-scale.txt"), &scaleRemembered_)) {
  // Keeps SDL from also reporting touches as mouse events, which would make one finger count as
  // two presses.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("window: SDL video is not available: ") + SDL_GetError());
    return;
  }
  // Pads plugged in before the start arrive as SDL_CONTROLLERDEVICEADDED events too.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log(std::string("controls: game controllers are not available: ") + SDL_GetError());
  window_ = std::make_unique<Window>("Fernhollow", InSaveFolder(options_.saveFolder, "window.txt"), options_.hidden);
  if (!window_->IsOpen()) return;
  renderer_ = std::make_unique<Renderer3D>();
  ui_ = std::make_unique<UiRenderer>();
  // Returning early leaves ready_ false, while the destructor still takes down whatever was made.
  if (!renderer_->Init(options_.fullLookOnCpu, options_.madeAhead) || !ui_->Init(options_.madeAhead)) return;
  shots_ = std::make_unique<SceneShots>(*renderer_, options_.shots);
  ui_->UseShots(shots_.get());
  if (options_.sound) audio_ = std::make_unique<Audio>(window_->Headphones());
  if (options_.warmUpDraws) {
    warmUp_ = std::make_unique<WarmUpDraws>(
        *renderer_, options_.shots, [this](int& w, int& h) { w = window_->Width(), h = window_->Height(); },
        [this] { return engine_.QualityLevel(); }, !scaleRemembered_ && !scale_.Fixed());
    for (std::function<void()>& step : warmUp_->Steps()) warmUpSteps_.push_back(std::move(step));
    // Queued behind all the draws, so their timing is complete when it runs. The budget is asked
    // again because the quality level it may follow can have changed since the start. Without a
    // measured pass the scale stays as it is.
    warmUpSteps_.push_back([this] {
      scale_.SetBudget(FrameBudgetMs());
      if (const std::optional<float> ms = warmUp_->FullPassMs()) {
        scale_.StartFromPass(*ms);
        Log("window: a full-size 3D pass takes " + std::to_string(static_cast<int>(std::lround(*ms))) +
            " ms here; the 3D view starts at " + std::to_string(static_cast<int>(std::lround(scale_.Scale() * 100))) +
            "% of the window");
      }
      warmUp_.reset();
    });
  }
  input_ = std::make_unique<InputMapper>(engine_, options_.ads, InSaveFolder(options_.saveFolder, "controls.txt"));
  // Done only once everything required has opened, so a front end that failed never offers
  // screenshots to the engine.
  engine_.Services().Set<ScreenCapture>(&screenshots_);
  if (!options_.frameStats.empty()) {
    frameStats_.open(options_.frameStats, std::ios::trunc);
    if (!frameStats_) Log("window: cannot write the frame statistics to " + options_.frameStats.string());
    renderer_->CountOverdraw();
  }
  ready_ = true;
}

FrontEnd::~FrontEnd() {
  // A run that drew frames remembers where the scale settled for the next launch.
  if (ready_ && lastPresent_ != 0 && !scale_.Fixed())
    RenderScale::Save(InSaveFolder(options_.saveFolder, "render-scale.txt"), scale_.Scale());
  // Withdraws the service only if it is still this one; another front end may have registered its
  // own since.
  if (engine_.Services().Get<ScreenCapture>() == &screenshots_) engine_.Services().Set<ScreenCapture>(nullptr);
  // GL objects go while their context still exists; the warm-up's steps hold the renderer.
  warmUpSteps_.clear();
  warmUp_.reset();
  // Users go before what they use: the UI holds the shots, and the shots hold the renderer.
  ui_.reset();
  shots_.reset();
  renderer_.reset();
  audio_.reset();
  input_.reset();  // closes the pads while their subsystem runs
  window_.reset();
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// A positive option wins; 0 asks the engine's current quality level, so the answer can change
// during a run.
float FrontEnd::FrameBudgetMs() const {
  return options_.frameBudgetMs > 0.0f ? options_.frameBudgetMs : QualityProfileOf(engine_.QualityLevel()).frameBudgetMs;
}

int FrontEnd::Width() const { return window_ ? window_->Width() : 0; }
int FrontEnd::Height() const { return window_ ? window_->Height() : 0; }

// A window of 1280 points drawn with 2560 pixels gives 2. The floor of 1 avoids dividing by zero
// for a window without size. Callers must have a window.
Vec2 FrontEnd::PixelsPerPoint() const {
  int pointsW = 1, pointsH = 1;
  SDL_GetWindowSize(window_->Handle(), &pointsW, &pointsH);
  return {static_cast<float>(window_->Width()) / static_cast<float>(std::max(pointsW, 1)),
          static_cast<float>(window_->Height()) / static_cast<float>(std::max(pointsH, 1))};
}

CanvasMapping FrontEnd::Mapping() const {
  if (!window_) return {};
  return CanvasMapping::ForWindow(window_->Width(), window_->Height(), PixelsPerPoint().y);
}

void FrontEnd::FitCanvas(const CanvasMapping& mapping) {
  engine_.SetCanvasSize(mapping.canvas);
  engine_.SetCanvasLayout(mapping.layout);
}

bool FrontEnd::PumpEvents() {
  if (!ready_) return false;
  bool open = true;
  SDL_Event e;
  const Vec2 pixelsPerPoint = PixelsPerPoint();
  CanvasMapping mapping = Mapping();
  // The engine needs the current canvas before the first event, since presses are placed on it.
  FitCanvas(mapping);
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      open = false;
      // Saved at once, as the caller may stop stepping the engine after this. The loop still
      // empties the queue before false is returned.
      engine_.Store().Commit();
    }
    // Read before the window handles the event, because that may change it. Comparing the two
    // makes a loss count once, at the moment it happens.
    const bool hadFocus = window_->HasFocus();
    if (window_->HandleEvent(e)) {
      // A resized window reshapes the canvas before the next press is placed on it.
      mapping = Mapping();
      FitCanvas(mapping);
      if (hadFocus && !window_->HasFocus()) {
        if (options_.focusLossTaps) {
          LoseFocus();
        } else {
          // The player may not come back: what waits for its commit is saved now.
          engine_.Store().Commit();
        }
      }
      continue;
    }
    input_->Handle(e, mapping, pixelsPerPoint);
    if (input_->TakeFullScreenRequest()) window_->ToggleFullscreen();
  }
  // Comes after the queue is empty, so the input starts its frame with every event of this pump
  // handled.
  input_->BeginFrame();
  return open;
}

void FrontEnd::LoseFocus() {
  if (!ready_) return;
  input_->FocusLost();
  // Committed after the input has let go, so that anything this changes in the store is saved with
  // it.
  engine_.Store().Commit();
}

GraphicsInfo FrontEnd::Graphics() const { return {renderer_ && renderer_->QualityIsDrawDistanceOnly()}; }

// Must not be called with an empty queue, since the first step is taken without a check. Time is
// looked at only after a step: with steps of 3 ms, the checks at 3 and 6 ms go on and the one at 9
// ms stops, so three run.
void FrontEnd::RunWarmUp() {
  const std::uint64_t start = SDL_GetPerformanceCounter();
  const double ticksPerMs = static_cast<double>(SDL_GetPerformanceFrequency()) / 1000.0;
  do {
    // Taken out of the queue before it runs, so the function stays alive on its own while it
    // executes.
    const std::function<void()> step = std::move(warmUpSteps_.front());
    warmUpSteps_.pop_front();
    step();
  } while (!warmUpSteps_.empty() && static_cast<double>(SDL_GetPerformanceCounter() - start) < kStartSliceMs * ticksPerMs);
}

void FrontEnd::Draw(float seconds) {
  if (!ready_) return;
  // The GL counters are shared, so they are zeroed before the frame's drawing and copied to
  // lastStats_ at its end.
  FrameGlStats() = {};
  const int w = window_->Width(), h = window_->Height();
  FitCanvas(Mapping());
  const SceneView view = FindSceneView(engine_);
  // The UI is gathered before the 3D pass and drawn after it: a page that hides the whole window
  // leaves nothing of the 3D view to draw.
  ui_->Render(engine_, view, w, h, seconds);
  // Added to the UI's own batch after the UI, so it lies on top and is drawn with it.
  if (options_.ads) AdOverlay::Draw(*options_.ads, ui_->Batch(), ui_->Mapping(), seconds);
  if (!ui_->Batch().CoversWindow()) renderer_->Render(engine_, view, w, h, seconds, scale_.Scale());
  // The 3D pass may leave another target or a smaller viewport set; the UI needs the window's own
  // at full size.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, w, h);
  ui_->Batch().End();
  lastStats_ = FrameGlStats();
}

void FrontEnd::Present(float seconds) {
  if (!ready_) return;
  // Noted before the steps run, because the last of them empties the queue and this frame's time
  // must still be left out of the scale's choice.
  const bool starting = !warmUpSteps_.empty();
  if (starting) RunWarmUp();
  Draw(seconds);
  // Saved before the swap, after which the back buffer's contents are no longer defined.
  screenshots_.SavePending(window_->Width(), window_->Height());
  if (audio_) {
    audio_->SetMasterVolume(options_.masterVolume ? options_.masterVolume() : 1.0f);
    for (int b = 0; b < kSoundBusCount && options_.busVolume; ++b)
      audio_->SetBusVolume(static_cast<SoundBus>(b), options_.busVolume(static_cast<SoundBus>(b)));
    audio_->Update(engine_);
  }
  window_->Swap();
  // The frame's time runs from one shown frame to the next: game, drawing and the swap.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  // Zero means that no frame has been shown yet, so there is no interval to measure. With
  // 10,000,000 ticks a second, 166,667 ticks make about 16.7 ms.
  if (lastPresent_ != 0) {
    const float ms = static_cast<float>(static_cast<double>(now - lastPresent_) * 1000.0 /
                                        static_cast<double>(SDL_GetPerformanceFrequency()));
    // Kept before the scale is adjusted below, so the statistics line names the scale this frame
    // was really drawn at.
    const float drawnAt = scale_.Scale();
    // A frame with start-up work in it, or with no 3D scene to speak of (the splash, the menus:
    // the sky under the UI), says nothing of what the hunt's pass costs.
    if (!starting && lastStats_.triangles > 0) {
      scale_.SetBudget(FrameBudgetMs());
      scale_.Frame(ms);
    }
    if (frameStats_.is_open())
      frameStats_ << ms << '\t' << drawnAt << '\t' << lastStats_.drawCalls << '\t' << lastStats_.fullScreenPasses << '\t'
                  << lastStats_.scenePixels << '\t' << lastStats_.triangles << '\t' << lastStats_.overdraw << '\n';
  }
  lastPresent_ = now;
}

void FrontEnd::Finish() const {
  if (ready_) glFinish();
}

PixelImage FrontEnd::Capture() const {
  if (!ready_) return {};
  return ReadFramebuffer(window_->Width(), window_->Height());
}

}  // namespace fh
