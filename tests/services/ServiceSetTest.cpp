// The services as a run wires them (app/ServiceSet), with the game's real scenes, booted
// headless against a loopback server.
#include "app/ServiceSet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "scenes/SceneList.h"
#include "services/JsonParsing.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

int CountLines(const std::filesystem::path& path) {
  std::ifstream in(path);
  int n = 0;
  for (std::string line; std::getline(in, line);) ++n;
  return n;
}

struct BootedGame {
  BootedGame(const ServiceOptions& options, const std::filesystem::path& save) : services(options, save, false) {
    services.Wire(engine);
    AddGameScenes(engine);
    engine.StartScene(kBootSceneIndex);
  }
  // Frames until `done` or 20 s of real time.
  void StepUntil(const std::function<bool()>& done) {
    test::StepUntil([this] { engine.Step(1.0f / 60.0f); }, done);
  }
  ServiceSet services;
  ProgressStore store;
  Engine engine{store, 7};
};

TEST(ServiceSet, TheBootedGameFetchesTheSwitchAndRecordsProgressionEvents) {
  test::LoopbackHttpServer server;
  server.Route("/switch.json", {200, R"({"com.fernhollow.game":"0.0.1-old","com.other":"1"})"});
  test::TempDir dir;
  ServiceOptions options;
  options.adSwitchUrl = server.Url("/switch.json");
  options.cloudStatus = "OutOfDate";
  LogCapture log;
  BootedGame game(options, dir / "save.db");

  JsonParsing* parsing = JsonParsing::Instance(game.engine);
  ASSERT_NE(parsing, nullptr) << "the boot scene's Services object holds the switch";
  EXPECT_EQ(parsing->getDataUrl, options.adSwitchUrl);
  game.StepUntil([&] { return parsing->ShowAds; });
  EXPECT_TRUE(log.Contains("Bundle Code is 0.0.1-old"));
  EXPECT_FALSE(game.services.Advertising().Initialized()) << "the answer came while the boot scene was active";
  // The cloud check completes on a worker thread of its own: its line comes when it is done.
  game.StepUntil([&] { return log.Contains("Could not resolve all cloud SDK dependencies: OutOfDate"); });

  // The splash leads to the menu, which starts the analytics with "MainMenu" 5 s later.
  const auto analytics = dir / "analytics.jsonl";
  game.StepUntil([&] { return CountLines(analytics) >= 1; });
  EXPECT_EQ(game.engine.ActiveSceneIndex(), kMenuSceneIndex);
  EXPECT_EQ(JsonParsing::Instance(game.engine), parsing) << "the switch survived the load";
  std::ifstream in(analytics);
  std::string line;
  std::getline(in, line);
  EXPECT_NE(line.find(R"("status":"start","text":"MainMenu")"), std::string::npos) << line;
}

TEST(ServiceSet, WithNoAddressTheFetchFailsLikeAnUnreachableOne) {
  test::TempDir dir;
  LogCapture log;
  BootedGame game(ServiceOptions{}, dir / "save.db");
  game.StepUntil([&] { return log.Contains("No address is set for the request"); });
  EXPECT_TRUE(log.Contains("---------------- ERROR ----------------"));
  EXPECT_FALSE(JsonParsing::Instance(game.engine)->ShowAds);
}

}  // namespace
}  // namespace fh
