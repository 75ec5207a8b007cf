#include "app/Cli.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <sstream>
#include <thread>

#include "app/PlayCommand.h"
#include "app/SaveFile.h"
#include "platform/Log.h"
#include "tests/support/CliRun.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

using ::testing::HasSubstr;

using test::Cli;
using test::CliResult;

// Gives each test a fresh folder and a path inside it. The save itself is not created, so a test
// that needs an existing file must first run a command that makes one.
class StoreCli : public ::testing::Test {
 protected:
  // Wraps the arguments for the fixture's save: {"get", "Cash"} becomes store get Cash --save
  // <path>. The vector is taken by value because both ends of it are changed.
  CliResult Store(std::vector<std::string> args) {
    args.insert(args.begin(), "store");
    args.push_back("--save");
    args.push_back(save_.string());
    return Cli(args);
  }
  test::TempDir dir_;
  // Members are initialised in the order they are declared, so this must stay below dir_, which it
  // is built from.
  std::filesystem::path save_ = dir_ / "save.db";
};

TEST(Cli, VersionIsTheIdentifierAndTheProjectVersion) {
  const CliResult r = Cli({"--version"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "com.fernhollow.game 0.1.0\n");
}

// An unknown command, a command without its subcommand and a subcommand without its key all end in
// the same code.
TEST(Cli, ACommandLineThatDoesNotParseExitsWithTwo) {
  EXPECT_EQ(Cli({"nonsense"}).code, 2);
  EXPECT_EQ(Cli({"store"}).code, 2);
  EXPECT_EQ(Cli({"store", "get"}).code, 2);
}

TEST_F(StoreCli, DumpOfANewSaveShowsExactlyTheFourWolvesAndTheSqliteClientReadsIt) {
  // A run of no frames is enough to create the save. The dump cannot do it, since it refuses a
  // file that is absent.
  ASSERT_EQ(Cli({"headless", "--frames", "0", "--save", save_.string()}).code, 0);
  const CliResult r = Store({"dump"});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, "Bus2Status\tint\t1\nBus3Status\tint\t1\nBus4Status\tint\t1\nBus5Status\tint\t1\n");

  // The path is in single quotes for the shell and the query in double quotes. This needs the
  // sqlite3 program on the machine, and shows that a separate reader finds the four rows in the
  // file.
  const std::string command = "sqlite3 '" + save_.string() + "' \"SELECT count(*) FROM progress WHERE value = 1\"";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[64] = {};
  // fgets keeps the line end, which is why the comparison below is with "4\n" and not "4".
  ASSERT_NE(fgets(line, sizeof line, pipe), nullptr);
  // pclose gives the client's exit status, so an error in the client fails the test even if it
  // printed a line first.
  EXPECT_EQ(pclose(pipe), 0);
  EXPECT_STREQ(line, "4\n");
}

TEST_F(StoreCli, SetThenGetAndDumpShowEachTypeSortedByKey) {
  ASSERT_EQ(Store({"set", "Cash", "int", "-250"}).code, 0);
  ASSERT_EQ(Store({"set", "Distance2", "float", "0.1"}).code, 0);
  // The quote and the SQL after it must be stored as plain text; pasted into a statement, they
  // would end the string early.
  ASSERT_EQ(Store({"set", "Name", "string", "x'); DROP TABLE t; --"}).code, 0);
  ASSERT_EQ(Store({"set", "Motto", "string", "tab\there\\"}).code, 0);

  EXPECT_EQ(Store({"get", "Cash"}).out, "-250\n");
  // The float nearest to 0.1 is about 0.10000000149, and nine significant digits are enough to get
  // the same float back, hence 0.100000001.
  EXPECT_EQ(Store({"get", "Distance2"}).out, "0.100000001\n");
  EXPECT_EQ(Store({"get", "Name"}).out, "x'); DROP TABLE t; --\n");
  // get prints the value raw, with a real tab and one backslash. The dump below writes the same
  // value with \t and a doubled backslash, so a tab inside a value cannot be taken for a column
  // separator.
  EXPECT_EQ(Store({"get", "Motto"}).out, "tab\there\\\n");

  // A float printed by the tools reads back as the same float.
  ASSERT_EQ(Store({"set", "Copy", "float", "0.100000001"}).code, 0);
  EXPECT_EQ(Store({"get", "Copy"}).out, "0.100000001\n");

  const CliResult dump = Store({"dump"});
  // The keys were set in another order, so this also checks the sorting. The four wolves are
  // present because the first set created a new store.
  EXPECT_EQ(dump.out,
            "Bus2Status\tint\t1\nBus3Status\tint\t1\nBus4Status\tint\t1\nBus5Status\tint\t1\n"
            "Cash\tint\t-250\nCopy\tfloat\t0.100000001\nDistance2\tfloat\t0.100000001\n"
            "Motto\tstring\ttab\\there\\\\\nName\tstring\tx'); DROP TABLE t; --\n");
}

TEST_F(StoreCli, GetOfAnAbsentKeyExitsWithOne) {
  // Another key is stored first so that the file exists, and the failure can only be about the
  // missing key.
  ASSERT_EQ(Store({"set", "Diamond", "int", "1"}).code, 0);
  const CliResult r = Store({"get", "Cash"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(r.err, HasSubstr("no key 'Cash'"));
}

TEST_F(StoreCli, SetRefusesAValueThatDoesNotParseAndChangesNothing) {
  // 2147483648 is one more than the largest 32-bit int, and 1e50 is far beyond the largest float,
  // about 3.4e38. Trailing letters, a leading space, an empty value and a type name that is not
  // known are refused as well.
  const struct {
    const char* type;
    const char* value;
  } refused[] = {
      {"int", "12abc"}, {"int", ""},      {"int", "3.5"},   {"int", "2147483648"}, {"int", " 7"},
      {"float", "abc"}, {"float", "1.5x"}, {"float", "1e50"}, {"float", ""},        {"double", "1"},
  };
  // Refused before the file is opened: it is not even created.
  for (const auto& c : refused) {
    const CliResult r = Store({"set", "Cash", c.type, c.value});
    EXPECT_EQ(r.code, 1) << c.type << " '" << c.value << "'";
    EXPECT_THAT(r.err, HasSubstr("nothing changed")) << c.type << " '" << c.value << "'";
  }
  EXPECT_FALSE(std::filesystem::exists(save_));

  ASSERT_EQ(Store({"set", "Cash", "int", "5"}).code, 0);
  // The second round runs against a real save: neither the existing key nor a new one such as
  // Other may show in the dump afterwards.
  const std::string before = Store({"dump"}).out;
  for (const auto& c : refused) Store({"set", "Cash", c.type, c.value});
  Store({"set", "Other", "int", "x"});
  EXPECT_EQ(Store({"dump"}).out, before);
}

// A key the game uses takes only its own type (a value of another would read as the key's
// default in the game); any other key takes any type.
TEST_F(StoreCli, SetRefusesAValueOfAnotherTypeThanTheGamesKeyAndChangesNothing) {
  const struct {
    const char* key;
    const char* type;
    const char* value;
    const char* own;
  } refused[] = {
      {"Cash", "float", "2500", "int"},          {"Distance2", "int", "1", "float"},
      {"LastChestOpen", "int", "0", "string"},   {"Name", "int", "3", "string"},
      {"Bus7Status", "string", "1", "int"},      {"Task3Claimed", "float", "1", "int"},
      {"click2rewrd", "float", "2", "int"},      {"CurrentLevel1", "string", "x", "int"},
      {"DayStartDistance5", "int", "4", "float"}, {"ChestUnseen", "float", "1", "int"},
  };
  for (const auto& c : refused) {
    const CliResult r = Store({"set", c.key, c.type, c.value});
    EXPECT_EQ(r.code, 1) << c.key;
    EXPECT_THAT(r.err, HasSubstr(std::string("'") + c.key + "' as " + c.own + ", not " + c.type + "; nothing changed"))
        << c.key;
  }
  EXPECT_FALSE(std::filesystem::exists(save_));

  ASSERT_EQ(Store({"set", "Cash", "int", "2500"}).code, 0);
  ASSERT_EQ(Store({"set", "Bus7Status", "int", "1"}).code, 0);
  ASSERT_EQ(Store({"set", "Bus07Status", "float", "1"}).code, 0);  // not a member of the family
  ASSERT_EQ(Store({"set", "Motto", "float", "1"}).code, 0);
  const std::string before = Store({"dump"}).out;
  for (const auto& c : refused) Store({"set", c.key, c.type, c.value});
  EXPECT_EQ(Store({"dump"}).out, before);
  EXPECT_EQ(Store({"get", "Cash"}).out, "2500\n");
}

// The tools that read print the file's store or nothing: no fresh store stands in for a file
// they could not read, and the file is left exactly as it was (not even moved aside).
TEST_F(StoreCli, DumpAndGetOfAFileThatIsNotASaveFailWithTheReasonAndLeaveItAlone) {
  const struct {
    const char* name;
    const char* contents;  // nullptr: no file at all
    const char* reason;
  } cases[] = {
      {"absent", nullptr, "no save file"},
      {"empty", "", "empty"},
      {"garbage", "definitely not a database, just some words to fill a page", "not a Fernhollow save"},
  };
  for (const auto& c : cases) {
    // Clears the file of the case before; remove does not mind if there is none. Without this the
    // absent case would depend on its place in the table.
    std::filesystem::remove(save_);
    if (c.contents) test::WriteFile(save_, c.contents);
    for (const auto& command : {std::vector<std::string>{"dump"}, std::vector<std::string>{"get", "Bus2Status"}}) {
      const CliResult r = Store(command);
      EXPECT_EQ(r.code, 1) << c.name << ' ' << command[0];
      // A script reading stdout must not take anything printed there for a value, so the reason
      // goes to stderr alone.
      EXPECT_EQ(r.out, "") << c.name << ' ' << command[0];
      EXPECT_THAT(r.err, HasSubstr(c.reason)) << c.name << ' ' << command[0];
    }
    ASSERT_EQ(std::filesystem::exists(save_), c.contents != nullptr) << c.name;
    if (c.contents) {
      EXPECT_EQ(test::ReadFile(save_), c.contents) << c.name;
    }
    // The content check above would not notice an extra copy, so the folder is also searched for
    // the name a set-aside save would have.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_FALSE(entry.path().filename().string().starts_with("save.db.broken-")) << c.name;
  }
}

// `store set` says so when the value did not reach the file.
TEST_F(StoreCli, SetThatWritesNothingExitsWithOneAndTheReason) {
  ASSERT_EQ(Store({"set", "Cash", "int", "5"}).code, 0);
  {
    // The disk is full: the journal cannot take the commit.
    const test::FileSizeLimit full(std::filesystem::file_size(save_));
    // The limit is the save's present size, so a write that has to go past that size fails. The
    // block ends the limit's life before the value is read back.
    const CliResult r = Store({"set", "Cash", "int", "6"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("nothing was written"));
    EXPECT_THAT(r.err, HasSubstr("disk"));
  }
  // The failed commit must leave the earlier value whole: 5, neither 6 nor missing.
  EXPECT_EQ(Store({"get", "Cash"}).out, "5\n");

  // A folder that cannot be made: its parent is a file.
  test::WriteFile(dir_ / "file", "x");
  // Calls Cli directly, because Store would add the fixture's own save path.
  const CliResult unwritable = Cli({"store", "set", "Cash", "int", "1", "--save", (dir_ / "file/save.db").string()});
  EXPECT_EQ(unwritable.code, 1);
  EXPECT_THAT(unwritable.err, HasSubstr("nothing was written"));
  EXPECT_THAT(unwritable.err, HasSubstr("could not be created"));
}

// A running game holds the save: `store set` waits a little for it, then gives up with the reason;
// one that closes within the wait lets the value through.
TEST_F(StoreCli, SetOnASaveInUseWaitsForItThenRefuses) {
  ASSERT_EQ(Store({"set", "Cash", "int", "5"}).code, 0);
  {
    // The open store holds the save for the length of this block. It was opened by the test, so
    // the process named in the message is the test's own.
    std::unique_ptr<ProgressStore> game = OpenSave(save_);
    const CliResult r = Store({"set", "Cash", "int", "6"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("in use by another copy of the game (process " + std::to_string(getpid()) + ")"));
    // Reading needs no lock.
    EXPECT_EQ(Store({"get", "Cash"}).out, "5\n");
  }
  std::unique_ptr<ProgressStore> game = OpenSave(save_);
  // The store is captured by reference and closed after 300 ms, which has to be shorter than the
  // time set is ready to wait. The main thread must not touch it until the join.
  std::thread closer([&game] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    game.reset();
  });
  const CliResult r = Store({"set", "Cash", "int", "7"});
  // Joined before anything is checked: a thread object destroyed while still joinable ends the
  // whole program.
  closer.join();
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Store({"get", "Cash"}).out, "7\n");
}

TEST_F(StoreCli, HeadlessRunsTheRequestedFramesOnTheSave) {
  const CliResult r = Cli({"headless", "--frames", "5", "--dt", "0.5", "--seed", "7", "--save", save_.string()});
  EXPECT_EQ(r.code, 0) << r.err;
  // Five frames of 0.5 s make 2.5 s of game time. A step of 0 is refused below as a bad command
  // line.
  EXPECT_THAT(r.out, HasSubstr("headless: 5 frames of 0.5 s, game time 2.5 s"));
  EXPECT_TRUE(std::filesystem::exists(save_));
  EXPECT_EQ(Cli({"headless", "--dt", "0", "--save", save_.string()}).code, 2);
}

// A headless run whose commits fail exits 1 and says why, though every frame ran.
TEST_F(StoreCli, HeadlessRunsThatCouldNotSaveExitWithOne) {
  // A good run comes first because file_size throws when the file is missing, and the limit is
  // taken from that size. The limit then stays in force for both commands.
  ASSERT_EQ(Cli({"headless", "--frames", "1", "--save", save_.string()}).code, 0);
  const test::FileSizeLimit full(std::filesystem::file_size(save_));
  for (const auto& command : {std::vector<std::string>{"headless", "--frames", "400"},
                              std::vector<std::string>{"inspect", "--after", "6"}}) {
    std::vector<std::string> args = command;
    args.insert(args.end(), {"--save", save_.string()});
    const CliResult r = Cli(args);
    EXPECT_EQ(r.code, 1) << command[0];
    EXPECT_THAT(r.err, HasSubstr("progress could not be saved to '" + save_.string() + "'")) << command[0];
  }
}

// A second game on a save in use is refused before it runs a frame.
TEST_F(StoreCli, AGameOnASaveInUseIsRefused) {
  std::unique_ptr<ProgressStore> game = OpenSave(save_);
  ::testing::internal::CaptureStderr();
  const CliResult r = Cli({"headless", "--frames", "5", "--save", save_.string()});
  // The refusal is looked for in the process's real stderr, not in r.err. Taking the text also
  // ends the capture, so it is done before the checks.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_THAT(log, HasSubstr("in use by another copy of the game"));
}

TEST_F(StoreCli, AutoplayQuietThatCannotStartPutsTheLogBackOnStderr) {
  // The unknown scene makes the run fail at its start, with --quiet already on the command line.
  // The capture begins only after that, so it holds just what the next Log call writes.
  const CliResult r = Cli({"autoplay", "--quiet", "--start-scene", "NoSuchScene", "--save", save_.string()});
  EXPECT_EQ(r.code, 2);
  ::testing::internal::CaptureStderr();
  Log("after the autoplay run");
  EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("after the autoplay run\n"));
}

// The inspector tells a sound's switch and whether it is heard: the menu music plays under a
// first start's intro, and is off and stopped while a ready chest's dialog is open.
TEST_F(StoreCli, InspectPrintsWhetherASoundIsPlaying) {
  EXPECT_THAT(Cli({"inspect", "--after", "13", "--save", save_.string()}).out,
              HasSubstr("SoundSource \"menu_music\" on playing"));
  test::TempDir other;
  const std::string save = (other / "save.db").string();
  // These two stored values are all that sets this save apart from the first one, which starts
  // with no file at all.
  for (const char* key : {"MainMenuAnim", "Tutorial"}) ASSERT_EQ(Cli({"store", "set", key, "int", "1", "--save", save}).code, 0);
  EXPECT_THAT(Cli({"inspect", "--after", "13", "--save", save}).out, HasSubstr("SoundSource \"menu_music\" off stopped"));
}

// A runner that keeps what it was handed stands in for the window.
class PlayCli : public ::testing::Test {
 protected:
  // Static, so that it can be handed over as a plain function pointer; for the same reason what it
  // records has to live in a static member.
  static int Record(const PlayOptions& options, CliContext&) {
    played = options;
    return 0;
  }
  void SetUp() override { SetPlayRunner(&Record); }
  // The runner outlives a single test, so it is taken out again and later tests do not find this
  // recorder in place.
  void TearDown() override { SetPlayRunner(nullptr); }
  // Empty means the runner was not called, which differs from a call with default options. It
  // keeps its value from one test to the next, so each test resets it first.
  static inline std::optional<PlayOptions> played;
};

TEST_F(PlayCli, TheRunOptionsWorkWithoutTheWordPlay) {
  // Most options have their value as a separate argument, while the last uses the joined = form;
  // both have to work.
  const std::vector<std::string> options = {
      "--save", "/nowhere/save.db", "--seed", "7", "--clock", "2026-01-02 03:04", "--start-scene", "MainMenu",
      "--script", "steps.txt", "--exit-after-script", "--frames", "9", "--ads-available", "0",
      "--cloud-status", "Missing", "--ad-switch-url=http://127.0.0.1:1/switch"};
  for (const bool sayPlay : {false, true}) {
    std::vector<std::string> args = options;
    if (sayPlay) args.insert(args.begin(), "play");
    // Without the reset, the second pass could succeed on what the first one recorded.
    played.reset();
    const CliResult r = Cli(args);
    ASSERT_EQ(r.code, 0) << r.err;
    ASSERT_TRUE(played) << "play " << sayPlay;
    EXPECT_EQ(played->session.run.save.save, "/nowhere/save.db");
    EXPECT_EQ(played->session.run.seed, 7u);
    EXPECT_EQ(played->session.clock, "2026-01-02 03:04");
    EXPECT_EQ(played->session.startScene, "MainMenu");
    EXPECT_EQ(played->script, "steps.txt");
    EXPECT_TRUE(played->exitAfterScript);
    EXPECT_EQ(played->frames, 9);
    EXPECT_FALSE(played->session.run.services.adsAvailable);
    EXPECT_EQ(played->session.run.services.cloudStatus, "Missing");
    EXPECT_EQ(played->session.run.services.adSwitchUrl, "http://127.0.0.1:1/switch");
  }

  // An empty command line also starts a play, with the defaults: the seed is 0, not the 7 from the
  // runs above.
  played.reset();
  EXPECT_EQ(Cli({}).code, 0);
  ASSERT_TRUE(played);
  EXPECT_EQ(played->session.run.seed, 0u);
}

TEST_F(PlayCli, TheRootsOwnOptionsAndOtherCommandsAreNotPlays) {
  played.reset();
  EXPECT_EQ(Cli({"--version"}).out, "com.fernhollow.game 0.1.0\n");
  EXPECT_EQ(Cli({"--help"}).code, 0);
  // A run option before another command would be play's, not that command's: refused, not lost.
  const CliResult before = Cli({"--save", "/nowhere/save.db", "headless"});
  EXPECT_EQ(before.code, 2);
  EXPECT_THAT(before.err, HasSubstr("headless"));
  EXPECT_EQ(Cli({"--no-such-option"}).code, 2);
  // One check covers all the commands since the reset: had any of them reached the runner, the
  // record would be filled.
  EXPECT_FALSE(played);

  // With no runner the options still parse, so the result is 1, a command that could not be
  // carried out, and not 2.
  SetPlayRunner(nullptr);
  const CliResult noWindow = Cli({"--seed", "7"});
  EXPECT_EQ(noWindow.code, 1);
  EXPECT_THAT(noWindow.err, HasSubstr("no window front end"));
}

}  // namespace
}  // namespace fh
