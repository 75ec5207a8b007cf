#include "scenes/BootScene.h"

#include "menus/FirstLoadingScript.h"
#include "scenes/NightBackdrop.h"
#include "scenes/SceneKit.h"
#include "services/AdManager.h"
#include "services/JsonParsing.h"

namespace fh {

void BuildBootScene(Engine& engine) {
  GameObject* services = engine.CreateObject("Services");
  services->AddComponent<AdManager>();
  services->AddComponent<JsonParsing>()->getDataUrl = ConfiguredAdSwitchUrl(engine);

  // The splash: the wolf under the moon, the title over the sky at the left, the hint at the foot.
  GameObject* canvas = kit::MakeCanvas(engine, "Canvas");
  GameObject* panel = kit::Panel(engine, canvas, "FirstLoad", kit::kNightSky);
  kit::NightBackdrop(engine, panel);
  kit::Mark(engine, panel, "TitleShade", kit::At({0.3f, 0.74f}, {0, 0}, {720, 210}), Color::Rgb(0, 0, 0, 0.22f), true,
            "shadow");
  kit::Label(engine, panel, "Title", kit::At({0.3f, 0.78f}, {0, 0}, {700, 100}), "Fernhollow", 80.0f, kit::kGold)->bold =
      true;
  kit::Label(engine, panel, "Subtitle", kit::At({0.3f, 0.78f}, {0, -80}, {700, 50}), "Lead your pack", 32.0f,
             kit::kMoon);
  RectTransform foot({0.0f, 0.0f}, {0, 40}, {0, 80});  // a strip across the whole foot, however wide
  foot.anchorMax = {1.0f, 0.0f};
  kit::Mark(engine, panel, "HintShade", foot, Color::Rgb(0, 0, 0, 0.35f), true);
  kit::Label(engine, panel, "Hint", kit::At({0.5f, 0.0f}, {0, 40}, {900, 40}), "Loading...", 26.0f, kit::kLight);
  panel->SetActive(false);  // shown by the splash as its sequence starts

  GameObject* splash = engine.CreateObject("BootSplash");
  splash->AddComponent<FirstLoadingScript>()->FirstLoad = panel;
}

}  // namespace fh
