#include "scenes/SaveNoticeOverlay.h"

#include "progress/SaveNotice.h"
#include "scenes/SceneKit.h"

namespace fh {

GameObject* BuildSaveNoticeOverlay(Engine& engine) {
  // Above the loading overlay and the dialogs.
  constexpr int kNoticeSortOrder = 1000;
  GameObject* canvas = kit::MakeCanvas(engine, "SaveNotice", kNoticeSortOrder);
  canvas->SurviveSceneLoads();
  GameObject* banner = kit::Ui(engine, canvas, "Banner", RectTransform({0.5f, 1.0f}, {0, -30}, {1240, 52}));
  // It tells, it does not cover: taps go through to the controls below.
  banner->AddComponent<Image>(Color::Rgb(120, 20, 20, 0.9f))->raycastTarget = false;
  Text* message = kit::Label(engine, banner, "Message", RectTransform::Stretch(), "", kit::kSmallestText, Color::Rgb(255, 240, 220));
  auto* notice = canvas->AddComponent<SaveNotice>();
  notice->Banner = banner;
  notice->Message = message;
  banner->SetActive(false);
  return canvas;
}

}  // namespace fh
