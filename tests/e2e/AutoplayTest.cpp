// The autoplay bot against the real scenes, headless: a fresh save played to the end, and the
// same session twice.
#include "app/Autoplay.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#include "app/AutoplayCommand.h"
#include "app/Cli.h"
#include "app/GameSession.h"
#include "platform/Log.h"
#include "scenes/levels/LevelTable.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

using ::testing::HasSubstr;

constexpr const char* kClock = "2024-01-01 12:00";

using test::Cli;
using test::CliResult;

std::string StoreDump(const std::filesystem::path& save) { return Cli({"store", "dump", "--save", save.string()}).out; }

std::string StoreGet(const std::filesystem::path& save, const std::string& key) {
  std::string v = Cli({"store", "get", key, "--save", save.string()}).out;
  while (!v.empty() && (v.back() == '\n' || v.back() == '\r')) v.pop_back();
  return v;
}

// A session of the bot in-process, up to `lastLevel`; its report lines and the game's debug log.
struct BotRun {
  AutoplayResult result;
  std::string report;
  std::vector<std::string> log;
};

BotRun PlayUpTo(const std::filesystem::path& save, std::uint64_t seed, int lastLevel) {
  SessionOptions options;
  options.run.save.save = save.string();
  options.run.seed = seed;
  options.clock = kClock;
  BotRun run;
  LogCapture log;
  {
    AutoplayOptions bot;
    bot.lastLevel = lastLevel;
    std::ostringstream out;
    const std::optional<AutoplayResult> result = RunAutoplay(options, bot, out);
    EXPECT_TRUE(result.has_value());
    if (result) run.result = *result;
    run.report = out.str();
  }
  run.log = log.Lines();
  return run;
}

class AutoplayRun : public ::testing::Test {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
  test::TempDir dir_;
};

TEST_F(AutoplayRun, AFreshSaveIsPlayedThroughEveryLevel) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "every hunt (a navigation mesh built for each) take minutes under AddressSanitizer; "
                  "the Release run keeps this test";
#endif
  const auto save = dir_ / "save.db";
  const CliResult r = Cli({"autoplay", "--save", save.string(), "--seed", "3", "--clock", kClock, "--quiet"});
  ASSERT_EQ(r.code, 0) << r.out << r.err;
  const std::string last = std::to_string(kHuntLevelCount);
  for (int level = 1; level <= kHuntLevelCount; ++level)
    EXPECT_THAT(r.out, HasSubstr("\nlevel " + std::to_string(level) + "  objective: ")) << r.out;
  EXPECT_THAT(r.out, HasSubstr("autoplay: done: " + last + " levels completed"));
  // The tutorial (markers), the coins, the power and the ghosts complete their levels, not kills.
  EXPECT_THAT(r.out, HasSubstr("level 1  objective: tutorial markers"));
  EXPECT_THAT(r.out, HasSubstr("level 2  objective: coins"));
  EXPECT_THAT(r.out, HasSubstr("level 3  objective: the power"));
  // The chest of a fresh store pays its first slot; the bot collected it.
  EXPECT_THAT(r.out, HasSubstr("chest: collected slot 1"));

  EXPECT_EQ(StoreGet(save, "CurrentLevel"), std::to_string(kHuntLevelCount + 1));
  EXPECT_EQ(StoreGet(save, "totalLevels"), last);
  EXPECT_EQ(StoreGet(save, "SkillLocked2"), "1");  // the power of level 3
  const std::string analytics = test::ReadFile(dir_ / "analytics.jsonl");
  for (int level = 1; level <= kHuntLevelCount; ++level)
    EXPECT_THAT(analytics, HasSubstr("\"Complete Level " + std::to_string(level) + "\"")) << analytics;

  // Played again, the save is already through: nothing is left to play.
  const CliResult again = Cli({"autoplay", "--save", save.string(), "--seed", "3", "--clock", kClock, "--quiet"});
  EXPECT_EQ(again.code, 0) << again.out;
  EXPECT_THAT(again.out, HasSubstr("level " + last + " was already completed"));
}

TEST_F(AutoplayRun, TheSameSeedGivesTheSameStoreAndLog) {
  const auto first = dir_ / "first.db";
  const auto second = dir_ / "second.db";
  const BotRun a = PlayUpTo(first, 11, 3);
  const BotRun b = PlayUpTo(second, 11, 3);
  ASSERT_TRUE(a.result.completed) << a.report;
  EXPECT_EQ(a.result.levels.size(), 3u);
  EXPECT_EQ(a.report, b.report);
  EXPECT_EQ(a.result.frames, b.result.frames);
  EXPECT_EQ(a.log, b.log);
  EXPECT_EQ(StoreDump(first), StoreDump(second));
}

TEST_F(AutoplayRun, ClaimsADailyQuestThatCompletesOnTheWay) {
  // Task 4 of day 1 counts every animal killed: 30 of 30. With task 1 done before, the day is in
  // progress, so the menu's quest panel tests the counts when it is set up and task 4 completes.
  const auto save = dir_ / "save.db";
  for (auto [key, type, value] : std::vector<std::array<std::string, 3>>{{"AnimalsKilled", "int", "30"},
                                                                         {"TotalCompleteQuest", "float", "1"},
                                                                         {"Task1Completed", "int", "1"},
                                                                         {"MainMenuAnim", "int", "1"},
                                                                         {"Tutorial", "int", "1"}})
    ASSERT_EQ(Cli({"store", "set", key, type, value, "--save", save.string()}).code, 0);
  const BotRun run = PlayUpTo(save, 5, 1);
  ASSERT_TRUE(run.result.completed) << run.report;
  EXPECT_THAT(run.report, HasSubstr("quest: claimed day 1 task 4  +120 Cash  +20 Diamonds")) << run.report;
  // Task 1, done before the run, shows its collect control too: the store keeps no claims.
  EXPECT_GE(run.result.questsClaimed, 1) << run.report;
}

TEST_F(AutoplayRun, AStuckBotSaysWhyAndExitsOne) {
  // No hunt can start: the bot waits in the boot splash's scene chain for a menu that never comes.
  const auto save = dir_ / "save.db";
  const CliResult r = Cli({"autoplay", "--save", save.string(), "--clock", kClock, "--quiet", "--start-scene", "Boot",
                           "--stuck-seconds", "0.5"});
  EXPECT_EQ(r.code, 1);
  EXPECT_THAT(r.out, HasSubstr("autoplay: stuck: no progress for 0.5 game seconds on the boot splash"));
}

}  // namespace
}  // namespace fh
