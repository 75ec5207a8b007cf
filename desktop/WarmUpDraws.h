#pragma once
// The first draws of a window's start, made while the boot splash covers the window, so that a
// hunt never pays for them: a scene like the hunt's (the catalogue's warm-up shot: ground,
// plants, a creature, the sky) drawn at every quality into each kind of target a hunt draws into
// (the window's own framebuffer, and the scaled pass stretched over it), so the driver has
// compiled its code for each before play (on a software renderer a program's first draw into a
// new target costs 150-280 ms). What the driver compiles does not depend on the target's size,
// so these draws are small (kWarmPixels high). Then, when asked for, a few full-size passes, each
// timed until its drawing is done: their median tells the front end what a full-size pass costs
// on this machine (RenderScale::StartFromPass). Last, one scaled pass at the window's size makes
// the target every scaled pass of play draws into (the renderer keeps it at the window's size).
//
// Each step is one 3D pass into the window's back buffer: the frame that runs it draws its own
// scene over it, so nothing of it is ever shown.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace fh {

class Engine;
class ProgressStore;
class Renderer3D;
struct ShotCatalogue;

class WarmUpDraws {
 public:
  static constexpr int kWarmPixels = 36;        // the warm draws' height (their width: the window's shape)
  static constexpr float kScaledShare = 0.75f;  // any share below 1 draws into the scaled target
  static constexpr int kTimedPasses = 5;

  // `windowSize` gives the window's pixels at the time of each step; `qualityNow` the quality the
  // game plays at, which the timed passes draw at; `timePasses`: whether the passes are timed
  // (a machine with a remembered or a pinned scale needs no figure).
  WarmUpDraws(Renderer3D& renderer, const ShotCatalogue* catalogue, std::function<void(int&, int&)> windowSize,
              std::function<int()> qualityNow, bool timePasses);
  ~WarmUpDraws();
  WarmUpDraws(const WarmUpDraws&) = delete;
  WarmUpDraws& operator=(const WarmUpDraws&) = delete;

  // The draws as steps, to run after the renderer's own start-up steps; none when the catalogue
  // has no warm-up shot. The last one lets the scene go.
  std::vector<std::function<void()>> Steps();
  // The timed passes' median in milliseconds, once they have all run.
  std::optional<float> FullPassMs() const { return fullPassMs_; }

 private:
  void Draw(int quality, int width, int height, float scale);

  Renderer3D& renderer_;
  const ShotCatalogue* catalogue_;
  std::function<void(int&, int&)> windowSize_;
  std::function<int()> qualityNow_;
  bool timePasses_;
  std::unique_ptr<ProgressStore> store_;
  std::unique_ptr<Engine> scene_;
  std::vector<float> timed_;
  std::optional<float> fullPassMs_;
};

}  // namespace fh
