/*
 * Builds the loading cover under the given parent: a panel with bar, title and caption, plus the
 * script that drives them, returned hidden for the caller to show.
 */
#include "scenes/LoadingOverlay.h"

#include "menus/LoadingScript.h"
#include "scenes/SceneKit.h"

namespace fh {

GameObject* BuildLoadingOverlay(Engine& engine, GameObject* parent) {
  GameObject* overlay = kit::Panel(engine, parent, "Loading", Color::Rgb(8, 14, 10));
  // Child 0 is the bar's holder, its child 0 the fill image.
  Image* bar = kit::Bar(engine, overlay, "Bar", RectTransform({0.5f, 0.3f}, {0, 0}, {700, 28}), Color::Rgb(90, 170, 80));
  bar->SetFillAmount(0.0f);
  // Title and caption come after the bar so that it stays child 0.
  kit::Label(engine, overlay, "Title", RectTransform({0.5f, 0.6f}, {0, 0}, {800, 80}), "Fernhollow", 56.0f,
             Color::Rgb(240, 196, 60));
  // Shares the bar's anchor, 50 units higher, so move both together.
  Text* caption = kit::Label(engine, overlay, "LoadingText", RectTransform({0.5f, 0.3f}, {0, 50}, {700, 40}), "", 28.0f);
  auto* loading = overlay->AddComponent<LoadingScript>();
  loading->LoadingText = &caption->Object();
  overlay->SetActive(false);
  return overlay;
}

}  // namespace fh
