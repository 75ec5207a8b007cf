// The journeys a new player makes, as scripts of player steps (tests/e2e/scripts/*.fhs) run
// headless against the real scenes. A script's "#! store KEY TYPE VALUE" lines set up the save
// before its journey starts, and "#! start SCENE" starts it in that scene instead of the boot
// splash (a hunt, as the level buttons start it with the stored "CurrentLevel"); a journey of
// several scripts runs them one session after another on the same save (a restart between them).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Cli.h"
#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "app/ScriptRunner.h"
#include "platform/Log.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

const std::filesystem::path kScripts = std::filesystem::path(FH_SOURCE_DIR) / "tests" / "e2e" / "scripts";

struct Journey {
  const char* name;
  std::vector<const char*> scripts;
};

// The "#! store KEY TYPE VALUE" lines of a script, written to the save with `store set`.
void SetUpSave(const std::filesystem::path& script, const std::filesystem::path& save) {
  std::ifstream in(script);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("#! store ", 0) != 0) continue;
    std::istringstream words(line.substr(9));
    std::string key, type, value;
    words >> key >> type >> value;
    std::ostringstream out, err;
    ASSERT_EQ(RunCli({"store", "set", key, type, value, "--save", save.string()}, out, err), 0) << line << err.str();
  }
}

// The scene of a "#! start SCENE" line ("" when the script has none: the boot splash).
std::string StartSceneOf(const std::filesystem::path& script) {
  std::ifstream in(script);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("#! start ", 0) == 0) return line.substr(9);
  return {};
}

class JourneyScripts : public ::testing::TestWithParam<Journey> {
 protected:
  void SetUp() override { SetLogToStderr(false); }
  void TearDown() override { SetLogToStderr(true); }
  test::TempDir dir_;
};

TEST_P(JourneyScripts, EveryStepHolds) {
  const auto save = dir_ / "save.db";
  for (const char* name : GetParam().scripts) {
    const auto file = kScripts / name;
    SetUpSave(file, save);
    SessionOptions options;
    options.run.save.save = save.string();
    options.run.seed = 1;
    options.clock = "2024-01-01 12:00";
    options.startScene = StartSceneOf(file);
    GameSession session(options);
    ASSERT_TRUE(session.Start());
    std::ifstream in(file);
    ASSERT_TRUE(in) << file;
    std::ostringstream out;
    ScriptRunner runner(session.GetEngine(), &session.Clock(), [&] { session.Step(kFixedFrameSeconds); }, out);
    EXPECT_TRUE(runner.Run(in)) << name << ":\n" << out.str();
  }
}

INSTANTIATE_TEST_SUITE_P(NewPlayer, JourneyScripts,
                         ::testing::Values(Journey{"BuyingAWolf", {"buy_a_wolf.fhs"}},
                                           Journey{"TooLittleCash", {"too_little_cash.fhs"}},
                                           Journey{"SettingsKeptAcrossARestart", {"settings_choose.fhs", "settings_kept.fhs"}},
                                           Journey{"TheChestOnAFreshStore", {"chest_on_a_fresh_store.fhs"}},
                                           Journey{"ClaimingADailyQuest", {"claim_a_daily_quest.fhs"}},
                                           Journey{"TheCounterOfEachOfTheFirstThreeLevels",
                                                   {"objective_counter_level1.fhs", "objective_counter_level2.fhs",
                                                    "objective_counter_level3.fhs"}},
                                           Journey{"KeysDoNothingBehindADialog", {"dialog_up_keys_do_nothing.fhs"}},
                                           Journey{"ABearFightWonByBitingBack", {"bear_fight_won_by_biting_back.fhs"}},
                                           Journey{"ABearLeftAliveByAWolfStandingStill",
                                                   {"bear_left_alive_by_a_wolf_standing_still.fhs"}},
                                           Journey{"TheFailDialogAfterABlowDuringTheCompletion",
                                                   {"fail_dialog_after_a_blow_during_the_completion.fhs"}},
                                           Journey{"TheChestGivesTheMusicBack",
                                                   {"chest_gives_the_music_back.fhs", "chest_keeps_the_music_off.fhs"}},
                                           Journey{"ChestCashIsSpendable", {"chest_cash_is_spendable.fhs"}},
                                           Journey{"TheChestAfterTheClockIsSetBack", {"chest_after_the_clock_is_set_back.fhs"}},
                                           Journey{"AQuestDoneOnAFreshDay", {"quest_done_on_a_fresh_day.fhs"}},
                                           Journey{"AQuestRewardKeptOverMidnight", {"quest_reward_kept_over_midnight.fhs"}},
                                           Journey{"TheDayChangeNoticeAfterTheObjective",
                                                   {"day_change_notice_after_the_objective.fhs"}},
                                           Journey{"TheFirstStartInOrder", {"first_start_in_order.fhs"}},
                                           Journey{"TheShopShowsWhatItSells", {"shop_shows_what_it_sells.fhs"}},
                                           Journey{"ThePowerTellsItsSkill", {"power_tells_its_skill.fhs"}},
                                           Journey{"TheEdgeArrowFindsThePower", {"edge_arrow_to_the_power.fhs"}},
                                           Journey{"TheMarkLeavesOnAKill", {"mark_leaves_on_a_kill.fhs"}},
                                           Journey{"ACrownGivesWayToTheWolf", {"crown_gives_way.fhs"}}),
                         [](const ::testing::TestParamInfo<Journey>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fh
