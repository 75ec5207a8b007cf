// The front end in a real window. These tests need a display: CI runs them under
//   xvfb-run -a -s "-screen 0 1280x720x24" ctest -L desktop
// and they skip (not fail) where no display can be opened. Screenshots are kept in
// <build>/desktop-shots/ for a person to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "DesktopTestScene.h"
#include "app/CliContext.h"
#include "app/PlayCommand.h"
#include "app/WindowRun.h"
#include "desktop/FrontEnd.h"
#include "desktop/Renderer3D.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/MinimapView.h"
#include "platform/ProgressStore.h"
#include "platform/TerrainRelief.h"
#include "platform/UiEventSystem.h"
#include "../support/FileSizeLimit.h"
#include "../support/TempDir.h"
#include "app/SaveFile.h"
#include "tests/desktop/ShotsDir.h"

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace fh {
namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(const PixelImage& img, int x, int y) { return {img.At(x, y, 0), img.At(x, y, 1), img.At(x, y, 2)}; }

// Distinct colours (quantised to 5 bits a channel) in a region: a blank or flat view has few.
std::size_t Variety(const PixelImage& img, int x0, int y0, int x1, int y1) {
  std::set<int> colours;
  for (int y = y0; y < y1; y += 3)
    for (int x = x0; x < x1; x += 3) {
      const Rgb p = PixelAt(img, x, y);
      colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    }
  return colours.size();
}

// Pixels of a region (step 2) that `match` accepts.
template <class F>
int CountPixels(const PixelImage& img, int x0, int y0, int x1, int y1, F match) {
  int n = 0;
  for (int y = y0; y < y1; y += 2)
    for (int x = x0; x < x1; x += 2) n += match(PixelAt(img, x, y)) ? 1 : 0;
  return n;
}

// A screenshot of the 1280 x 720 window, rows top down.
void LoadScreenshot(const std::filesystem::path& shot, PixelImage& img) {
  int w = 0, h = 0, channels = 0;
  unsigned char* data = stbi_load(shot.string().c_str(), &w, &h, &channels, 4);
  ASSERT_NE(data, nullptr) << shot;
  img.width = w;
  img.height = h;
  img.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  ASSERT_EQ(w, 1280);
  ASSERT_EQ(h, 720);
}

// Counts the clicks a button's binding delivers.
class ClickCounter : public Behaviour {
  FH_BEHAVIOUR(ClickCounter)
 public:
  static void Describe(ClassInfo<ClickCounter>& c) { FH_HANDLERS(c, ClickCounter, Hit); }
  int* n = nullptr;
  void Hit() { ++*n; }
};

// The desktop test scene in a hidden window of its own.
struct TestSceneWindow {
  ProgressStore store;
  Engine engine{store, 7};
  test::TempDir dir;
  std::unique_ptr<FrontEnd> fe;  // goes before the engine it draws
  TestSceneWindow() {
    engine.AddScene("desktop", test::BuildDesktopTestScene);
    engine.StartScene(0);
    fe = std::make_unique<FrontEnd>(engine, FrontEndOptions{dir.Path(), /*hidden=*/true, /*sound=*/false});
  }
};

class WindowTest : public ::testing::Test {
 protected:
  // Plays `options` in the window on the save at `save` until its script ends, and keeps the
  // first screenshot (Image1.png beside the save) in the shots folder as `keepAs`.
  void PlayAndKeepScreenshot(PlayOptions options, const std::filesystem::path& save, const std::string& keepAs) {
    options.session.run.save.save = save.string();
    options.exitAfterScript = true;
    std::ostringstream out, err;
    CliContext context{out, err};
    ASSERT_EQ(RunWindowGame(options, context), 0) << out.str() << err.str();
    const std::filesystem::path shot = save.parent_path() / "Image1.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << out.str();
    std::filesystem::copy_file(shot, test::DesktopShotsDir() / keepAs, std::filesystem::copy_options::overwrite_existing);
  }
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  }
};

TEST_F(WindowTest, DrawsTheTestSceneAtEveryQualityWithItsHudAndFewDrawCalls) {
  TestSceneWindow window;
  Engine& engine = window.engine;
  FrontEnd& fe = *window.fe;
  if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  ASSERT_EQ(fe.Width(), 1280);
  ASSERT_EQ(fe.Height(), 720);

  for (int quality = 1; quality <= 3; ++quality) {
    engine.SetQualityLevel(quality);
    engine.Step(1.0f / 60.0f);
    fe.Draw(1.0f);
    const PixelImage img = fe.Capture();
    SavePng(img, test::DesktopShotsDir() / ("test-scene-q" + std::to_string(quality) + ".png"));
    SCOPED_TRACE("quality " + std::to_string(quality));

    EXPECT_LT(fe.LastDrawCalls(), 100);
    // The health bar (top left, 75 % full): red at its left end, its dark back at its right.
    const Rgb filled = PixelAt(img, 40, 30);
    EXPECT_GT(filled.r, 150);
    EXPECT_LT(filled.g, 90);
    const Rgb empty = PixelAt(img, 300, 30);
    EXPECT_LT(empty.r, 110);
    // The stamina bar: amber at its left.
    const Rgb amber = PixelAt(img, 40, 66);
    EXPECT_GT(amber.r, 180);
    EXPECT_GT(amber.g, 120);
    EXPECT_LT(amber.b, 100);
    // The sky (top middle, no UI there) is blue-ish; the ground below has detail, not one colour.
    const Rgb sky = PixelAt(img, 640, 8);
    EXPECT_GT(sky.b, sky.r);
    EXPECT_GT(Variety(img, 100, 200, 1180, 560), 60u);
  }

  // Close-ups of the model row, for a person to judge each model's look.
  GameObject* cam = engine.FindByPath("Main Camera");
  for (int part = 0; part < 3; ++part) {
    const float x = -19.2f + 16.0f * static_cast<float>(part);
    cam->SetPosition({x, TerrainRelief(x, -9.0f, {200.0f, 3.0f, 200.0f}) + 2.2f, -9.0f});
    cam->LookAt({x, TerrainRelief(x, 0.0f, {200.0f, 3.0f, 200.0f}) + 1.0f, 0.0f});
    engine.Step(1.0f / 60.0f);
    fe.Draw(2.0f);
    SavePng(fe.Capture(), test::DesktopShotsDir() / ("models-" + std::to_string(part + 1) + ".png"));
  }
}

// The map is drawn for the frame's MinimapView, whatever the element is called: with the view
// switched off the same element is its plain panel.
TEST_F(WindowTest, TheMinimapIsDrawnInsideTheElementWithAMinimapView) {
  TestSceneWindow window;
  Engine& engine = window.engine;
  FrontEnd& fe = *window.fe;
  if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  GameObject* frame = engine.FindByPath("Hud/Minimap");
  ASSERT_NE(frame, nullptr);
  frame->SetName("Overview");
  engine.Step(1.0f / 60.0f);
  fe.Draw(1.0f);
  const PixelImage withMap = fe.Capture();
  frame->GetComponent<MinimapView>()->SetEnabled(false);
  engine.Step(1.0f / 60.0f);
  fe.Draw(1.0f);
  const PixelImage panel = fe.Capture();
  // The frame: 180 units square, its centre 110 in from the top right corner.
  int changed = 0;
  for (int y = 30; y < 190; y += 2)
    for (int x = 1090; x < 1250; x += 2) {
      const Rgb a = PixelAt(withMap, x, y), b = PixelAt(panel, x, y);
      changed += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
    }
  EXPECT_GT(changed, 200) << "the map's rings and markers";
}

TEST_F(WindowTest, AButtonPressedThroughTheWindowLooksPressedAndClicks) {
  TestSceneWindow window;
  Engine& engine = window.engine;
  FrontEnd& fe = *window.fe;
  if (!fe.Ready()) GTEST_SKIP() << "no OpenGL 3.3 context on this display";
  Button* play = engine.FindByPath(test::kPlayButtonPath)->GetComponent<Button>();
  int clicks = 0;
  auto* counter = engine.CreateObject("Counter")->AddComponent<ClickCounter>();
  counter->n = &clicks;
  play->Bind(counter, &ClickCounter::Hit);

  // The Play button sits at canvas (640, 80): window (640, 640) at this size.
  auto send = [&](Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = 0;
    SDL_PushEvent(&e);
  };
  send(SDL_MOUSEBUTTONDOWN, 640, 640);
  ASSERT_TRUE(fe.PumpEvents());
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(play->pressed);
  fe.Draw(0.0f);
  const Rgb pressedEdge = PixelAt(fe.Capture(), 640 - 126, 640);  // just inside the unpressed edge
  send(SDL_MOUSEBUTTONUP, 640, 640);
  ASSERT_TRUE(fe.PumpEvents());
  engine.Step(1.0f / 60.0f);
  EXPECT_EQ(clicks, 1);
  fe.Draw(0.0f);
  const Rgb releasedEdge = PixelAt(fe.Capture(), 640 - 126, 640);
  // Pressed, the button shrinks away from its edge (the scene shows there); released, the
  // button's own green is back.
  const int change = std::abs(releasedEdge.r - pressedEdge.r) + std::abs(releasedEdge.g - pressedEdge.g) +
                     std::abs(releasedEdge.b - pressedEdge.b);
  EXPECT_GT(change, 40);
  EXPECT_LT(releasedEdge.r, 90);  // the button's green (60, 150, 70), not the lit grass
  EXPECT_LT(releasedEdge.b, 110);
}

TEST_F(WindowTest, TheHuntStartsInTheWindowAndFSavesAScreenshotBesideTheSave) {
  test::TempDir dir;
  const std::filesystem::path script = dir / "start-hunt.txt";
  std::ofstream(script) << "wait 2\n"
                           "tap bound GameplayHandlerScript.ObjectiveOkBtnClicked\n"
                           "key W down\n"
                           "wait 1.5\n"
                           "key W up\n"
                           "key F down\n"
                           "wait 0.1\n"
                           "key F up\n"
                           "wait 0.1\n"
                           "expect store ImageName 1\n";
  PlayOptions options;
  options.session.startScene = "1";
  options.script = script.string();
  ASSERT_NO_FATAL_FAILURE(PlayAndKeepScreenshot(options, dir / "save.db", "hunt-start.png"));
}

// A screenshot that cannot be written (here its name is taken by a folder) leaves ImageName where
// it was and says so on the banner across the top; once the way is clear the next press saves
// the same number.
TEST_F(WindowTest, AScreenshotThatCannotBeWrittenLeavesTheCounterAndSaysSoOnTheBanner) {
  test::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  {
    std::unique_ptr<ProgressStore> store = OpenSave(save);
    store->SetInt("ImageName", 4);  // four screenshots taken in earlier sessions
    store->Commit();
  }
  std::filesystem::create_directory(dir / "Image5.png");
  const std::filesystem::path script = dir / "press-f.txt";
  auto play = [&](const std::string& expectations) {
    std::ofstream(script, std::ios::trunc) << "wait 0.5\nkey F down\nwait 0.1\nkey F up\nwait 0.2\n" << expectations;
    PlayOptions options;
    options.session.startScene = "MainMenu";
    options.session.run.save.save = save.string();
    options.script = script.string();
    options.exitAfterScript = true;
    std::ostringstream out, err;
    CliContext context{out, err};
    LogCapture log;
    EXPECT_EQ(RunWindowGame(options, context), 0) << out.str() << err.str();
    return log.Lines();
  };
  const std::vector<std::string> failed = play(
      "expect store ImageName 4\n"
      "expect active SaveNotice/Banner true\n"
      "expect text SaveNotice/Banner/Message \"Screenshot Image5.png could not be saved: it is a directory, not a "
      "regular file.\"\n"
      "wait 5\n"
      "expect active SaveNotice/Banner false\n");
  EXPECT_EQ(std::count_if(failed.begin(), failed.end(),
                          [](const std::string& l) { return l.find("screenshot: saved") != std::string::npos; }),
            0);
  std::filesystem::remove(dir / "Image5.png");
  play("expect store ImageName 5\n");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir / "Image5.png"));
}

// Like the headless commands, a window run whose progress could not reach the file exits 1 and
// says why, though its script held.
TEST_F(WindowTest, PlayExitsOneWhenProgressCouldNotBeSaved) {
  test::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  { OpenSave(save); }
  const std::filesystem::path script = dir / "wait.txt";
  std::ofstream(script) << "wait 7\n";
  PlayOptions options;
  options.session.run.save.save = save.string();
  options.script = script.string();
  options.exitAfterScript = true;
  std::ostringstream out, err;
  CliContext context{out, err};
  int code = 0;
  {
    const test::FileSizeLimit full(std::filesystem::file_size(save));
    code = RunWindowGame(options, context);
  }
  EXPECT_EQ(code, 1) << out.str() << err.str();
  EXPECT_NE(out.str().find("script: every step held"), std::string::npos) << out.str();
  EXPECT_NE(err.str().find("progress could not be saved to '" + save.string() + "'"), std::string::npos) << err.str();
}

// The path a player takes: boot splash, menu, shop, level selection, the hunt; the screenshot
// taken with F shows the HUD's bars over a 3D view.
TEST_F(WindowTest, AScriptTapsFromTheMenuIntoAHuntAndItsScreenshotShowsTheHudOverTheForest) {
  test::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  {
    std::unique_ptr<ProgressStore> store = OpenSave(save);
    store->SetInt("MainMenuAnim", 1);  // the intro and the tutorial were seen before
    store->SetInt("Tutorial", 1);
    store->Commit();
  }
  PlayOptions options;
  options.session.clock = "2026-12-23 10:00";
  options.script = std::string(FH_SOURCE_DIR) + "/tests/desktop/scripts/menu_into_hunt.fhs";
  ASSERT_NO_FATAL_FAILURE(PlayAndKeepScreenshot(options, save, "menu-into-hunt.png"));
  PixelImage img;
  ASSERT_NO_FATAL_FAILURE(LoadScreenshot(dir / "Image1.png", img));
  // Health full (red) and stamina nearly full (amber) at the top left; image rows run top down.
  const Rgb health = PixelAt(img, 200, 30);
  EXPECT_GT(health.r, 150);
  EXPECT_LT(health.g, 90);
  const Rgb stamina = PixelAt(img, 200, 64);
  EXPECT_GT(stamina.r, 180);
  EXPECT_GT(stamina.g, 120);
  EXPECT_LT(stamina.b, 90);
  // The lower middle is the forest floor and the wolf, not a flat clear colour.
  EXPECT_GT(Variety(img, 400, 300, 880, 700), 40u);
}

// The wolf walks off its start, whose view the hunt keeps clear of trunks: the picture shows the
// grey wolf low in the middle and the marked deer ahead (brown body under its red beacon) over
// the wolf's back, with no tree between them.
TEST_F(WindowTest, WalkingOffTheStartTheHuntShowsTheWolfAndTheDeerAhead) {
  test::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  {
    std::unique_ptr<ProgressStore> store = OpenSave(save);
    store->SetInt("CurrentLevel", 5);
    store->Commit();
  }
  PlayOptions options;
  options.session.startScene = "1";
  options.script = std::string(FH_SOURCE_DIR) + "/tests/desktop/scripts/walk_off_the_start.fhs";
  ASSERT_NO_FATAL_FAILURE(PlayAndKeepScreenshot(options, save, "hunt-off-the-start.png"));
  PixelImage img;
  ASSERT_NO_FATAL_FAILURE(LoadScreenshot(dir / "Image1.png", img));

  // Grey coat and its dark saddle: any unsaturated shade between the saddle and the pale mask.
  auto grey = [](Rgb p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 22 && p.r > 40 && p.r < 215;
  };
  auto brown = [](Rgb p) { return p.r > 105 && p.r - p.g > 25 && p.g - p.b > 18 && p.b < 120; };
  auto red = [](Rgb p) { return p.r > 170 && p.g < 90 && p.b < 90; };
  // The wolf: low in the middle of the frame.
  EXPECT_GT(CountPixels(img, 560, 440, 720, 640, grey), 800);
  // The deer ahead on the left, with its beacon: above the HUD's stick, below its bars.
  EXPECT_GT(CountPixels(img, 150, 120, 560, 330, brown), 40);
  EXPECT_GT(CountPixels(img, 150, 120, 560, 330, red), 15);
}

}  // namespace
}  // namespace fh
