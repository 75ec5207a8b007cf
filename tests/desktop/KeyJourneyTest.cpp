// A new player on a laptop without a mouse: from the boot splash through the first start (the
// intro, the profile with a typed name, the tutorial, the first chest), the shop where a wolf is
// bought, level selection and into a hunt that walks, runs, turns round, bites and pauses, by
// keys alone (the front end's input mapper fed key events; no pointer event is made).
#include <gtest/gtest.h>

#include "HandsOnly.h"
#include "hunt/AnimalController.h"
#include "hunt/GameplayHandlerScript.h"
#include "kinds/StoreKeys.h"
#include "platform/OrbitCamera.h"
#include "platform/ProgressStore.h"
#include "../support/TempDir.h"

namespace fh {
namespace {

bool Shown(const Engine& e, const std::string& path) {
  const GameObject* o = e.FindByPath(path);
  return o && o->ActiveInHierarchy();
}

TEST(KeyJourney, FromTheBootSplashThroughTheFirstStartAndTheShopIntoAHunt) {
  test::TempDir dir;
  SessionOptions options;
  options.run.save.save = (dir / "save.db").string();
  options.run.seed = 1;
  options.clock = "2024-01-01 12:00";
  test::HandsOnly run(options);
  run.Session().Store().Set(keys::kCash, 2500);
  ASSERT_TRUE(run.Start());
  Engine& e = run.Game();

  run.Seconds(13);
  ASSERT_TRUE(Shown(e, "Canvas/AnimItems"));
  run.Key(SDLK_ESCAPE);  // the intro's skip
  ASSERT_TRUE(Shown(e, "Canvas/ProfilePanel"));

  // The name field takes the typed name once Enter is pressed on it; Tab leaves it.
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ProfilePanel/NameField"));
  run.Type("Fenrir");
  run.Key(SDLK_TAB);
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ProfilePanel/Flag2"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/ProfilePanel/OKBtn"));
  EXPECT_EQ(e.Store().Get(keys::kName), "Fenrir");
  EXPECT_EQ(e.Store().Get(keys::kFlag), 2);
  ASSERT_TRUE(Shown(e, "Canvas/TutorialRoot"));

  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/TutorialRoot/OkBtn"));
  run.Key(SDLK_ESCAPE);  // the tutorial's skip; the scene reloads
  run.Seconds(11);
  const std::string chest = "Canvas/DailyChestRoot/DailyChest/ChestDialouge/Window/";
  ASSERT_TRUE(Shown(e, chest.substr(0, chest.size() - 8)));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys(chest + "Slot1/1"));
  EXPECT_EQ(e.Store().Get(keys::kCash), 2600);
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys(chest + "CollectedNotice/Ok"));
  run.Key(SDLK_ESCAPE);  // the chest's cross
  ASSERT_FALSE(Shown(e, chest.substr(0, chest.size() - 8)));

  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/MainMenuItems/ShopBtn"));
  ASSERT_TRUE(Shown(e, "Canvas/AnimalSelection"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/AnimalSelection/WolfButtons/Wolf6Btn"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/AnimalSelection/BuyButton"));
  ASSERT_TRUE(Shown(e, "Canvas/AnimalSelection/BuyDialog"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/AnimalSelection/BuyDialog/YesBtn"));
  EXPECT_EQ(e.Store().Get(keys::BusStatus(6)), 1);
  EXPECT_EQ(e.Store().Get(keys::kCash), 600);
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/AnimalSelection/SelectBtn"));
  ASSERT_TRUE(Shown(e, "Canvas/LevelSelection"));
  // Escape goes back a page, and Enter on Select comes forward again.
  run.Key(SDLK_ESCAPE);
  ASSERT_TRUE(Shown(e, "Canvas/AnimalSelection"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/AnimalSelection/SelectBtn"));
  ASSERT_NO_FATAL_FAILURE(run.PressByKeys("Canvas/LevelSelection/Level1"));
  for (int i = 0; i < 60 * 10 && e.ActiveSceneName() != "Gameplay"; ++i) run.Frame();
  ASSERT_EQ(e.ActiveSceneName(), "Gameplay");

  auto& hunt = *e.FindObjectOfType<GameplayHandlerScript>();
  run.Seconds(2);
  run.Key(SDLK_RETURN);  // the focus shows on the objective's OK
  run.Key(SDLK_RETURN);  // and OK starts the hunt
  ASSERT_TRUE(hunt.isGameStart);
  run.Seconds(1.5f);
  AnimalController& wolf = *hunt.Player->GetComponent<AnimalController>();
  const Vec3 start = hunt.Player->Position();
  run.KeyDown(SDLK_w);
  run.Frames(20);
  EXPECT_TRUE(wolf.IsMoving);
  EXPECT_FALSE(wolf.IsRunning);  // W alone walks
  run.KeyDown(SDLK_LSHIFT);
  run.Frames(20);
  EXPECT_TRUE(wolf.IsRunning);  // with run held
  run.KeyUp(SDLK_LSHIFT);
  run.KeyUp(SDLK_w);
  run.Frames(3);
  EXPECT_GT(glm::length(hunt.Player->Position() - start), 1.5f);
  // S turns the wolf round, walking, and the camera swings behind it within about a second.
  const float facing = hunt.Player->EulerAngles().y;
  run.KeyDown(SDLK_s);
  run.Seconds(1.2f);
  EXPECT_TRUE(wolf.IsMoving);
  EXPECT_FALSE(wolf.IsRunning);
  const float turned = NormalizeDegrees(hunt.Player->EulerAngles().y - facing);
  EXPECT_NEAR(turned, 180.0f, 20.0f);
  const float behind = NormalizeDegrees(hunt.Player->EulerAngles().y - wolf.OrbitCam->HorizontalAxis());
  EXPECT_LT(std::min(behind, 360.0f - behind), 25.0f);
  run.KeyUp(SDLK_s);
  run.Frames(3);
  run.KeyDown(SDLK_SPACE);
  run.Frames(2);
  EXPECT_TRUE(wolf.BiteZone->ActiveInHierarchy());
  run.KeyUp(SDLK_SPACE);
  run.Seconds(0.5f);
  run.Key(SDLK_ESCAPE);
  EXPECT_TRUE(hunt.PauseDialog->ActiveInHierarchy());
  run.Key(SDLK_ESCAPE);  // and resumes
  EXPECT_FALSE(hunt.PauseDialog->ActiveInHierarchy());
}

}  // namespace
}  // namespace fh
