/*
 * Lays out the start scene as separate roots: the services, a canvas with one loading panel, and
 * the splash behaviour, which is handed that panel to show.
 */
#include "scenes/BootScene.h"

#include "menus/FirstLoadingScript.h"
#include "scenes/SceneKit.h"
#include "services/AdManager.h"
#include "services/JsonParsing.h"

namespace fh {

void BuildBootScene(Engine& engine) {
  GameObject* services = engine.CreateObject("Services");
  services->AddComponent<AdManager>();
  services->AddComponent<JsonParsing>()->getDataUrl = ConfiguredAdSwitchUrl(engine);

  GameObject* canvas = kit::MakeCanvas(engine, "Canvas");
  GameObject* panel = kit::Panel(engine, canvas, "FirstLoad", Color::Rgb(8, 14, 10));
  kit::Label(engine, panel, "Title", RectTransform({0.5f, 0.6f}, {0, 0}, {900, 100}), "Fernhollow", 72.0f,
             Color::Rgb(240, 196, 60));
  kit::Label(engine, panel, "Subtitle", RectTransform({0.5f, 0.6f}, {0, -80}, {900, 50}), "Lead your pack", 32.0f);
  kit::Label(engine, panel, "Hint", RectTransform({0.5f, 0.15f}, {0, 0}, {900, 40}), "Loading...", 26.0f,
             Color::Rgb(180, 190, 180));
  panel->SetActive(false);  // shown by the splash as its sequence starts

  // A root of its own, not a child of the panel: the panel starts hidden, and the behaviour that
  // has to show it must not be hidden along with it.
  GameObject* splash = engine.CreateObject("BootSplash");
  splash->AddComponent<FirstLoadingScript>()->FirstLoad = panel;
}

}  // namespace fh
