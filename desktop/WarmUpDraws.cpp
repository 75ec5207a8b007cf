#include "desktop/WarmUpDraws.h"

#include <algorithm>
#include <chrono>

#include "desktop/GlApi.h"
#include "desktop/Renderer3D.h"
#include "desktop/SceneView.h"
#include "desktop/ShotCatalogue.h"
#include "kinds/QualityProfiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fh {

WarmUpDraws::WarmUpDraws(Renderer3D& renderer, const ShotCatalogue* catalogue,
                         std::function<void(int&, int&)> windowSize, std::function<int()> qualityNow,
                         bool timePasses)
    : renderer_(renderer),
      catalogue_(catalogue),
      windowSize_(std::move(windowSize)),
      qualityNow_(std::move(qualityNow)),
      timePasses_(timePasses) {}

WarmUpDraws::~WarmUpDraws() = default;

void WarmUpDraws::Draw(int quality, int width, int height, float scale) {
  scene_->SetQualityLevel(quality);
  renderer_.Render(*scene_, FindSceneView(*scene_), width, height, 0.0f, scale, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::function<void()>> WarmUpDraws::Steps() {
  if (!catalogue_ || !catalogue_->build || catalogue_->warmUp.empty()) return {};
  std::vector<std::function<void()>> steps;
  steps.push_back([this] {
    store_ = std::make_unique<ProgressStore>();
    scene_ = std::make_unique<Engine>(*store_);
    if (!catalogue_->build(*scene_, catalogue_->warmUp)) {
      Log("window: no warm-up shot '" + std::string(catalogue_->warmUp) + "'; the first hunt compiles its own draws");
      scene_.reset();
    }
  });
  // Every quality (its programs, its targets) at full size and scaled.
  for (int quality = 1; quality <= kQualityLevelCount; ++quality)
    for (const float scale : {1.0f, kScaledShare})
      steps.push_back([this, quality, scale] {
        if (!scene_) return;
        int width = 0, height = 0;
        windowSize_(width, height);
        Draw(quality, std::max(1, width * kWarmPixels / std::max(height, 1)), kWarmPixels, scale);
      });
  for (int i = 0; timePasses_ && i < kTimedPasses; ++i)
    steps.push_back([this] {
      if (!scene_) return;
      int width = 0, height = 0;
      windowSize_(width, height);
      glFinish();  // what came before is not this pass's
      const auto start = std::chrono::steady_clock::now();
      Draw(qualityNow_(), width, height, 1.0f);
      glFinish();
      timed_.push_back(std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (static_cast<int>(timed_.size()) == kTimedPasses) {
        std::nth_element(timed_.begin(), timed_.begin() + kTimedPasses / 2, timed_.end());
        fullPassMs_ = timed_[kTimedPasses / 2];
      }
    });
  // The scaled target at the window's own size (the renderer keeps its targets at the window's
  // size whatever the scale), made and drawn into once, so that the first frame of play below
  // full size finds it.
  steps.push_back([this] {
    if (!scene_) return;
    int width = 0, height = 0;
    windowSize_(width, height);
    Draw(qualityNow_(), width, height, kScaledShare);
  });
  steps.push_back([this] {
    scene_.reset();
    store_.reset();
  });
  return steps;
}

}  // namespace fh
