/*
 * Runs JsonParsing through real HTTP fetches and checks its log lines, its ShowAds flag and
 * whether advertising gets initialised. A document whose entry for the app's identifier differs
 * from version 1.4 turns the flag on; an equal or absent entry turns it off, and a failed fetch or
 * unusable body leaves it alone. The fixture owns the server, client, reader and log, while a
 * GameRun owns the engine and borrows them. Tests wait for an answer by stepping frames until a
 * condition holds.
 */
#include "services/JsonParsing.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "backends/CurlHttpClient.h"
#include "backends/NlohmannJsonReader.h"
#include "platform/Advertising.h"
#include "platform/AppIdentity.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/StepUntil.h"

namespace fh {
namespace {

using test::LoopbackHttpServer;
using Mode = LoopbackHttpServer::Mode;

// Must match the order in which GameRun adds its scenes, since the engine numbers them from 0 in
// that order.
constexpr int kMenu = 0, kHunt = 1, kBoot = 2;
const std::string kError = "---------------- ERROR ----------------";
const std::string kNoData = "---------------- NO DATA ----------------";
const std::string kJsonData = "---------------- JSON DATA ----------------";

// The game's three scenes, with the "Services" object and its JsonParsing in one of them, wired
// to the fixture's real loopback server, curl client and nlohmann reader.
struct GameRun {
  GameRun(HttpClient& http, JsonReader& reader, AppIdentity& app, int switchScene, std::string url, bool initialShowAds) {
    engine.Services().Set<HttpClient>(&http);
    engine.Services().Set<JsonReader>(&reader);
    engine.Services().Set<AppIdentity>(&app);
    engine.Services().Set<AdvertisingService>(&ads);
    engine.System<HttpPolling>();
    for (const char* name : {"MainMenu", "Gameplay", "Boot"}) {
      // Read before AddScene, so it is the index the new scene is about to get: 0, 1, 2 in turn.
      // The builder keeps it by value and adds the component only in the chosen scene.
      const int index = engine.SceneCount();
      engine.AddScene(name, [=](Engine& e) {
        if (index != switchScene) return;
        JsonParsing* p = e.CreateObject("Services")->AddComponent<JsonParsing>();
        // Set while the scene is built, before the first frame; the expected first log line
        // already carries this flag.
        p->getDataUrl = url;
        p->ShowAds = initialShowAds;
      });
    }
    engine.StartScene(switchScene);
  }
  JsonParsing* Switch() { return engine.FindObjectOfType<JsonParsing>(); }
  void Frame() { engine.Step(1.0f / 60.0f); }

  // Frames until `done` or 20 s of real time; the number of frames stepped.
  int StepUntil(const std::function<bool()>& done) { return test::StepUntil([this] { Frame(); }, done); }

  ScriptedAdvertising ads;
  ProgressStore store;
  Engine engine{store, 1};
};

class RemoteSwitch : public ::testing::Test {
 protected:
  // The run keeps pointers to fixture members; held as a local in the test body, it is destroyed
  // before they are.
  std::unique_ptr<GameRun> Start(int switchScene, std::string url, bool initialShowAds = false) {
    return std::make_unique<GameRun>(http, reader, app, switchScene, std::move(url), initialShowAds);
  }

  LoopbackHttpServer server;
  CurlHttpClient http;
  NlohmannJsonReader reader;
  AppIdentity app{"com.fernhollow.game", "1.4"};
  LogCapture log;
};

// An expected line; "*" at the end matches any line that starts with the rest.
void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
  // Stops here on a length mismatch, so the loop below can't index past the end of actual. The
  // ASSERT returns from this helper only; the calling test goes on.
  ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const std::string& e = expected[i];
    // For example, "Couldn't connect to server*" accepts further text after that prefix, and a
    // lone "*" accepts any line. The rfind from position 0 matches only at the start.
    if (!e.empty() && e.back() == '*')
      EXPECT_EQ(actual[i].rfind(e.substr(0, e.size() - 1), 0), 0u) << "line " << i << ": " << actual[i];
    else
      EXPECT_EQ(actual[i], e) << "line " << i;
  }
}

// Each row is one fetch. Rows that fail or give no data start with ShowAds true and expect it
// kept, so a wrongly cleared flag shows; rows that turn it on start from false. Initialising needs
// both a differing version and the menu scene: the same 1.5 answer gives a count of 1 in kMenu and
// 0 in kBoot.
TEST_F(RemoteSwitch, EachAnswerLeadsToItsLinesFlagAndAdvertising) {
  enum class Where { Route, Refused, NoAddress };
  struct Row {
    const char* name;
    Where where;
    LoopbackHttpServer::Response response;
    int scene;
    bool initialShowAds;
    std::vector<std::string> lines;  // after "JSON Parsing" + the initial flag
    bool showAds;
    int initialised;
  };
  const std::string us = R"("com.fernhollow.game")";
  const std::vector<Row> rows = {
      {"404", Where::Route, {404, "nope"}, kBoot, true, {kError, "HTTP/1.1 404 Not Found"}, true, 0},
      {"500", Where::Route, {500, "{}"}, kMenu, true, {kError, "HTTP/1.1 500 Internal Server Error"}, true, 0},
      {"refused", Where::Refused, {}, kMenu, true, {kError, "Couldn't connect to server*"}, true, 0},
      {"no address set", Where::NoAddress, {}, kMenu, true, {kError, "No address is set for the request"}, true, 0},
      {"empty body", Where::Route, {200, ""}, kMenu, true, {"", kNoData}, true, 0},
      {"not JSON", Where::Route, {200, "<html>oops</html>"}, kMenu, true, {"", kNoData}, true, 0},
      {"top-level array", Where::Route, {200, R"(["1.5"])"}, kMenu, true,
       {R"(["1.5"])", kJsonData, "jsonData.Count:1", "Bundle Code is ", "", "False"}, false, 0},
      {"member absent", Where::Route, {200, R"({"com.other.game":"1.5"})"}, kMenu, true,
       {R"({"com.other.game":"1.5"})", kJsonData, "jsonData.Count:1", "Bundle Code is ", "", "False"}, false, 0},
      {"member equal", Where::Route, {200, "{" + us + R"(:"1.4","com.other.game":"9.9"})"}, kMenu, true,
       {"{" + us + R"(:"1.4","com.other.game":"9.9"})", kJsonData, "jsonData.Count:2", "Bundle Code is 1.4", "1.4",
        "False"},
       false, 0},
      {"member differs, menu active", Where::Route, {200, "{" + us + R"(:"1.5"})"}, kMenu, false,
       {"{" + us + R"(:"1.5"})", kJsonData, "jsonData.Count:1", "Bundle Code is 1.5", "True"}, true, 1},
      {"member differs, another scene active", Where::Route, {200, "{" + us + R"(:"1.5"})"}, kBoot, false,
       {"{" + us + R"(:"1.5"})", kJsonData, "jsonData.Count:1", "Bundle Code is 1.5", "True"}, true, 0},
      {"differs only in case", Where::Route, {200, "{" + us + R"(:"1.4A"})"}, kBoot, false,
       {"{" + us + R"(:"1.4A"})", kJsonData, "jsonData.Count:1", "Bundle Code is 1.4A", "True"}, true, 0},
      {"a number, not a string", Where::Route, {200, "{" + us + R"(:1.4})"}, kMenu, true,
       {"{" + us + R"(:1.4})", kJsonData, "jsonData.Count:1", "Bundle Code is 1.4", "1.4", "False"}, false, 0},
      {"reset in the body", Where::Route, {200, std::string(100000, ' ') + "{}", Mode::ResetInBody}, kMenu, true,
       {kError, "*"}, true, 0},
      {"duplicate key, last wins", Where::Route, {200, "{" + us + R"(:"1.5",)" + us + R"(:"1.4"})"}, kMenu, true,
       {"{" + us + R"(:"1.4"})", kJsonData, "jsonData.Count:1", "Bundle Code is 1.4", "1.4", "False"}, false, 0},
      {"invalid UTF-8 elsewhere", Where::Route, {200, "{\"pad\":\"\xFF\"," + us + ":\"1.4\"}"}, kMenu, true,
       {"{\"pad\":\"\xEF\xBF\xBD\"," + us + ":\"1.4\"}", kJsonData, "jsonData.Count:2", "Bundle Code is 1.4", "1.4",
        "False"},
       false, 0},
  };
  int path = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::string rowUrl;
    switch (row.where) {
      case Where::Route: {
        // A path of its own per row (/row0, /row1 and so on) keeps one row's answer from standing
        // in for another's.
        const std::string p = "/row" + std::to_string(path++);
        server.Route(p, row.response);
        rowUrl = server.Url(p);
        break;
      }
      case Where::Refused: rowUrl = LoopbackHttpServer::ClosedPortUrl(); break;
      case Where::NoAddress: break;
    }
    log.Clear();
    auto run = Start(row.scene, rowUrl, row.initialShowAds);
    std::vector<std::string> expected = {std::string("JSON Parsing") + (row.initialShowAds ? "True" : "False")};
    expected.insert(expected.end(), row.lines.begin(), row.lines.end());
    // Waits for the number of lines, not their text, so a wrong line is reported by ExpectLines
    // instead of as a timeout.
    run->StepUntil([&] { return log.Lines().size() >= expected.size(); });
    for (int i = 0; i < 5; ++i) run->Frame();  // so that extra lines would show
    ExpectLines(log.Lines(), expected);
    ASSERT_NE(run->Switch(), nullptr);
    EXPECT_EQ(run->Switch()->ShowAds, row.showAds);
    EXPECT_EQ(run->ads.initializeCount, row.initialised);
  }
}

TEST_F(RemoteSwitch, TheFirstRunLineComesBeforeTheAnswer) {
  server.Route("/s", {200, R"({"com.fernhollow.game":"1.5"})", Mode::Delayed, std::chrono::milliseconds(100)});
  auto run = Start(kBoot, server.Url("/s"));
  run->Frame();
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"JSON ParsingFalse"});
  EXPECT_FALSE(run->Switch()->ShowAds);
  run->StepUntil([&] { return run->Switch()->ShowAds; });
}

TEST_F(RemoteSwitch, SurvivesTheMoveToTheMenuAndInitialisesThereWhenTheAnswerComesLate) {
  server.Route("/s", {200, R"({"com.fernhollow.game":"1.5"})", Mode::Delayed, std::chrono::milliseconds(300)});
  auto run = Start(kBoot, server.Url("/s"));
  run->Frame();
  JsonParsing* parsing = run->Switch();
  // The load shows in ActiveSceneIndex after the next frame, which the 300 ms answer delay leaves
  // time for.
  run->engine.LoadScene(kMenu);
  run->Frame();
  ASSERT_EQ(run->engine.ActiveSceneIndex(), kMenu);
  ASSERT_EQ(run->Switch(), parsing) << "the switch survives the scene load";
  ASSERT_FALSE(parsing->ShowAds) << "the answer is still on its way";
  run->StepUntil([&] { return parsing->ShowAds; });
  EXPECT_EQ(run->ads.initializeCount, 1);

  // The player moves on to the hunt; a later fetch that turns ads on initialises nothing.
  run->engine.LoadScene(kHunt);
  run->Frame();
  // Without this reset the wait below would end at once on the flag left from the first answer.
  parsing->ShowAds = false;
  parsing->LoadAds();
  run->StepUntil([&] { return parsing->ShowAds; });
  EXPECT_EQ(run->ads.initializeCount, 1);
}

TEST_F(RemoteSwitch, OverlappingFetchesLetTheLastToCompleteDecide) {
  // The slow request goes out first and says 1.5, the fast one second and says 1.4, so the flag is
  // false after the fast answer and turns true when the older request completes.
  server.Route("/slow", {200, R"({"com.fernhollow.game":"1.5"})", Mode::Delayed, std::chrono::milliseconds(300)});
  server.Route("/fast", {200, R"({"com.fernhollow.game":"1.4"})"});
  auto run = Start(kHunt, server.Url("/slow"));
  run->Frame();
  JsonParsing* parsing = run->Switch();
  // The first frame has already sent the /slow request, so the new address applies to the next
  // LoadAds only.
  parsing->getDataUrl = server.Url("/fast");
  parsing->LoadAds();
  // The opening line is "JSON ParsingFalse", so the log is not empty here and that line can't pass
  // for "False".
  run->StepUntil([&] { return log.Lines().back() == "False"; });
  EXPECT_FALSE(parsing->ShowAds);
  run->StepUntil([&] { return log.Lines().back() == "True"; });
  EXPECT_TRUE(parsing->ShowAds);
}

TEST_F(RemoteSwitch, ATrickledAnswerArrivesWhileFramesRun) {
  const std::string doc = R"({"com.fernhollow.game":"1.5","padding":"................................"})";
  server.Route("/s", {200, doc, Mode::Trickle, std::chrono::milliseconds(10), 4});
  auto run = Start(kBoot, server.Url("/s"));
  const int frames = run->StepUntil([&] { return run->Switch()->ShowAds; });
  // ~18 pieces 10 ms apart: a frame that waited on the network would have finished it in one.
  EXPECT_GT(frames, 20);
  EXPECT_TRUE(log.Contains(doc));
}

TEST_F(RemoteSwitch, ATenMegabyteDocumentIsReadAndItsLogLineShortened) {
  // 10u << 20 is 10,485,760 padding bytes, more than 2,000 times the 5000 allowed for the log
  // line.
  const std::string doc = R"({"com.fernhollow.game":"1.5","padding":")" + std::string(10u << 20, 'p') + "\"}";
  server.Route("/big", {200, doc});
  auto run = Start(kBoot, server.Url("/big"));
  run->StepUntil([&] { return run->Switch()->ShowAds; });
  const auto lines = log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_LT(lines[1].size(), 5000u);
  EXPECT_EQ(lines[1].rfind(R"({"com.fernhollow.game":"1.5","padding":"ppp)", 0), 0u);
  EXPECT_NE(lines[1].find("more bytes)"), std::string::npos);
  EXPECT_EQ(lines.back(), "True");
}

TEST_F(RemoteSwitch, InstanceIsFoundLazilyAndFoundAgainWhenGone) {
  auto run = Start(kBoot, LoopbackHttpServer::ClosedPortUrl());
  run->Frame();
  JsonParsing* first = run->Switch();
  EXPECT_EQ(JsonParsing::Instance(run->engine), first);
  EXPECT_EQ(JsonParsing::instance, first);
  run->engine.Destroy(&first->Object());
  // One more frame runs before the check that the static pointer is cleared; the lookup then finds
  // none until a new component is added.
  run->Frame();
  EXPECT_EQ(JsonParsing::instance, nullptr);
  EXPECT_EQ(JsonParsing::Instance(run->engine), nullptr);
  JsonParsing* second = run->engine.CreateObject("Services")->AddComponent<JsonParsing>();
  EXPECT_EQ(JsonParsing::Instance(run->engine), second);
}

TEST_F(RemoteSwitch, ARunWithoutAnHttpClientSaysSoAndChangesNothing) {
  // Builds its own engine instead of calling Start, which would register the fixture's HttpClient.
  ScriptedAdvertising ads;
  ProgressStore store;
  Engine engine{store, 1};
  engine.AddScene("Boot", [](Engine& e) { e.CreateObject("Services")->AddComponent<JsonParsing>()->ShowAds = true; });
  engine.StartScene(0);
  engine.Step(1.0f / 60.0f);
  EXPECT_TRUE(log.Contains("the ad switch is not fetched"));
  EXPECT_TRUE(engine.FindObjectOfType<JsonParsing>()->ShowAds);
}

}  // namespace
}  // namespace fh
