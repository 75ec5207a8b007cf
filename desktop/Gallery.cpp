/*
 * Draws a list of shots, each in its own engine and hidden front end, and reads the pixels back.
 * GalleryShots makes the list; RenderGallery seeds a store, starts the hunt, lets it settle,
 * applies the pose, hides the canvases, then draws and captures. The order matters: the pose needs
 * a running scene, and the capture needs a finished draw.
 */
#include "desktop/Gallery.h"

#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "art/Biome.h"
#include "desktop/FrontEnd.h"
#include "hunt/GameplayHandlerScript.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/OrbitCamera.h"
#include "platform/TerrainRelief.h"
#include "platform/ProgressStore.h"
#include "progress/FreshStore.h"
#include "progress/StoreKeys.h"
#include "scenes/SceneList.h"

namespace fh {

std::vector<GalleryShot> GalleryShots() {
  std::vector<GalleryShot> shots;
  for (int env = 1; env <= art::kBiomeCount; ++env)
    for (const int quality : {1, 3})
      shots.push_back({"ground-" + art::BiomeForEnv(env).name + (quality == 1 ? "-low" : "-high") + ".png", env, quality, {}});
  // The river, from its bank: its ripples run with the current.
  shots.push_back({"river-forest.png", 1, 3, [](Engine& e) {
                     // The height comes from the relief at the same x and z, so moving the spot
                     // moves the wolf's height with it.
                     if (GameObject* wolf = e.FindByPath("Player")) {
                       const float x = 124.0f, z = 30.0f;
                       wolf->SetPosition({x, TerrainRelief(x, z, {400.0f, 6.0f, 400.0f}), z});
                     }
                     if (auto* orbit = e.FindObjectOfType<OrbitCamera>()) {
                       orbit->SetHorizontalAxis(90.0f);
                       orbit->yAngle = 25.0f;
                     }
                   }});
  return shots;
}

std::vector<GalleryPicture> RenderGallery(const std::vector<GalleryShot>& shots) {
  std::vector<GalleryPicture> pictures;
  std::error_code ec;
  // The window keeps its remembered size in its save folder: a scratch one, removed at the end.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path(ec) / ("fernhollow-gallery-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  for (const GalleryShot& shot : shots) {
    // A fresh player's store in memory: nothing is saved, the shot's ground chosen.
    ProgressStore store;
    SeedFreshStore(store);
    // Set after seeding, so the shot's ground has the last word.
    store.SetInt(keys::kEnv, shot.env);
    Engine engine(store, 7);
    AddGameScenes(engine);
    engine.StartScene(kHuntSceneIndex);
    engine.SetQualityLevel(shot.quality);
    FrontEndOptions options;
    options.saveFolder = scratch;
    options.hidden = true;
    options.sound = false;
    // A fixed scale, so the picture does not depend on how fast the machine draws.
    options.renderScale = 1.0f;
    // Declared after the engine and so destroyed before it; the destructor still uses the engine's
    // services.
    auto fe = std::make_unique<FrontEnd>(engine, options);
    if (!fe->Ready()) {
      Log("gallery: no window with OpenGL 3.3; no pictures drawn");
      // All or nothing: pictures already drawn are dropped too, and the break still reaches the
      // folder's removal.
      pictures.clear();
      break;
    }
    // Half a second of game time at fixed steps, whatever the real time taken.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    if (auto* hunt = engine.FindObjectOfType<GameplayHandlerScript>()) hunt->ObjectiveOkBtnClicked();
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60.0f);
    if (shot.pose) {
      shot.pose(engine);
      for (int i = 0; i < 20; ++i) engine.Step(1.0f / 60.0f);
    }
    // The look alone: the HUD's canvases hidden.
    for (GameObject* root : engine.Roots())
      if (root->GetComponent<Canvas>()) root->SetActive(false);
    engine.Step(1.0f / 60.0f);
    fe->Draw(1.0f);
    fe->Finish();
    pictures.push_back({shot.file, fe->Capture()});
  }
  std::filesystem::remove_all(scratch, ec);
  return pictures;
}

}  // namespace fh
