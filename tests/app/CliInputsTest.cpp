// Inputs that must not pass as success: each is refused with a clear message and exit code 2,
// while a well-formed run of the same command still works.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

using ::testing::HasSubstr;

// Drives one table of command lines through the same loop: prepare the script file, the save
// option and the environment, run the command, then compare the exit code and a piece of the
// output. A few rows are well-formed, or fail only in an expectation, so that a command line
// refusing everything could not pass. The rows share one temporary folder and one save file, and
// run in table order.
TEST(CliInputs, EachBadInputIsRefusedWithExitTwoAndAReason) {
  test::TempDir dir;
  const std::string save = (dir / "save.db").string();
  const std::string script = (dir / "script.txt").string();
  struct Row {
    const char* name;
    std::vector<std::string> args;  // "SCRIPT" stands for a file holding `text`
    // Written to the script file for every row, also for rows whose arguments never name it; ""
    // leaves that file empty.
    std::string text;
    const char* env;  // NAME=VALUE set for this row only, or nullptr
    // 0 when the run succeeds, 1 when a valid script ran but an expectation in it failed, 2 when
    // the input itself is refused.
    int code;
    // Matched as a substring, so a row quotes only the part of the message that tells its reason
    // from the others.
    std::string said;  // in what the command printed (out and err)
  };
  // Shared by the rows that must succeed: exit code 0 alone would not show that the script's steps
  // were run.
  const std::string held = "script: every step held";
  const std::string fifo = (dir / "pipe").string();
  // An assertion that stops the test, because without the pipe its row would meet an absent file
  // and test something else.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Built only of comment lines, so size is the one ground for refusing it. Each line is 45 bytes
  // and the loop stops once past 1048576, which gives 23302 lines or 1048590 bytes, just 14 over.
  std::string bigScript;
  while (bigScript.size() <= 1024 * 1024) bigScript += "# a comment line, as valid as any other step\n";
  // Values are picked so that a weaker check would let them through. 4294967297 is 2^32 + 1, which
  // cut to 32 bits becomes 1, a real scene. 86401 is the first whole second beyond the limit of
  // 86400. A nan compares false with every bound, so a test for "too small" or "too large" alone
  // would miss it. The long pattern has 5000 opening and 5000 closing brackets, balanced so that
  // its length is the only fault.
  const std::vector<Row> rows = {
      {"a byte-order mark and CRLF ends", {"script", "SCRIPT"},
       "\xEF\xBB\xBFwait 0.1\r\n# a comment\r\nkey W down\r\nkey W up\r\nexpect store Bus2Status 1\r\n", nullptr, 0, held},
      {"an expectation that fails is 1, not 2", {"script", "SCRIPT"}, "expect store Bus2Status 2\n", nullptr, 1,
       "expected store Bus2Status = 2, found 1"},
      {"a directory as the script", {"script", dir.Path().string()}, "", nullptr, 2,
       "it is a directory, not a regular file"},
      {"a script that cannot be read", {"script", "/proc/self/mem"}, "", nullptr, 2, "a read error after 0 bytes"},
      {"a script that is not there", {"script", (dir / "absent.txt").string()}, "", nullptr, 2,
       "cannot run the script '" + (dir / "absent.txt").string() + "': No such file or directory"},
      // Neither is read: the pipe would hang the run, the device would fill the memory.
      {"a named pipe as the script", {"script", fifo}, "", nullptr, 2, "it is a named pipe, not a regular file"},
      {"a device as the script", {"script", "/dev/zero"}, "", nullptr, 2, "it is a device, not a regular file"},
      {"a script over 1 MB, though every line is valid", {"script", "SCRIPT"}, bigScript, nullptr, 2,
       "more than the 1.0 MB such a file may be"},
      {"an empty save path", {"headless", "--frames", "1", "--save", ""}, "", nullptr, 2,
       "--save: the save file's path is empty"},
      {"a wait beyond an int of frames", {"script", "SCRIPT"}, "wait 1e300\n", nullptr, 2,
       "wait takes a number of seconds from 0 to 86400"},
      {"a wait over a day", {"script", "SCRIPT"}, "wait 86401\n", nullptr, 2, "from 0 to 86400"},
      {"a drag beyond an int of frames", {"script", "SCRIPT"}, "drag Anything 0 0 1e12\n", nullptr, 2,
       "SECONDS from 0 to 86400"},
      {"a clock step beyond the clock", {"script", "SCRIPT"}, "clock +1e300\n", nullptr, 2, "clock takes +SECONDS"},
      {"a key name in the wrong case", {"script", "SCRIPT"}, "key w down\n", nullptr, 2, "'w' is not a key name"},
      {"an unknown key name", {"script", "SCRIPT"}, "key Enter down\n", nullptr, 2, "'Enter' is not a key name"},
      {"a broken pattern", {"script", "SCRIPT"}, "expect match Anything (a\n", nullptr, 2, "a '(' is not closed"},
      {"a pattern too long to take", {"script", "SCRIPT"},
       "expect match Anything " + std::string(5000, '(') + std::string(5000, ')') + "\n", nullptr, 2,
       "longer than 512 bytes"},
      {"an unknown step", {"script", "SCRIPT"}, "jump\n", nullptr, 2, "unknown step 'jump'"},
      {"--dt nan", {"headless", "--frames", "1", "--dt", "nan"}, "", nullptr, 2, "--dt: 'nan' is not a finite number"},
      {"--dt inf", {"headless", "--frames", "1", "--dt", "inf"}, "", nullptr, 2, "'inf' is not a finite number"},
      {"--ads-video-seconds nan", {"headless", "--frames", "1", "--ads-video-seconds", "nan"}, "", nullptr, 2,
       "--ads-video-seconds: 'nan' is not a finite number"},
      {"FERNHOLLOW_ADS_VIDEO_SECONDS=nan", {"headless", "--frames", "1"}, "", "FERNHOLLOW_ADS_VIDEO_SECONDS=nan", 2,
       "'nan' is not a finite number"},
      {"--start-scene past the last scene", {"script", "--start-scene", "3", "SCRIPT"}, "", nullptr, 2,
       "there is no scene '3' (scenes: 0 MainMenu, 1 Gameplay, 2 Boot)"},
      {"--start-scene that wraps to a scene as an int", {"script", "--start-scene", "4294967297", "SCRIPT"}, "", nullptr,
       2, "there is no scene '4294967297'"},
      {"--start-scene negative", {"headless", "--frames", "1", "--start-scene", "-1"}, "", nullptr, 2,
       "there is no scene '-1'"},
      {"--start-scene by an unknown name", {"inspect", "--start-scene", "Nowhere"}, "", nullptr, 2,
       "there is no scene 'Nowhere'"},
      {"--start-scene by name", {"script", "--start-scene", "MainMenu", "SCRIPT"}, "wait 0.1\n", nullptr, 0, held},
      {"autoplay --stuck-seconds nan", {"autoplay", "--stuck-seconds", "nan"}, "", nullptr, 2,
       "--stuck-seconds: 'nan' is not a finite number"},
      {"inspect --after nan", {"inspect", "--after", "nan"}, "", nullptr, 2, "--after: 'nan' is not a finite number"},
      {"inspect --after 1e300", {"inspect", "--after", "1e300"}, "", nullptr, 2, "'1e300' is not in [0 - 86400]"},
      {"inspect --after -1", {"inspect", "--after", "-1"}, "", nullptr, 2, "'-1' is not in [0 - 86400]"},
      {"play --render-scale nan", {"play", "--render-scale", "nan"}, "", nullptr, 2,
       "--render-scale: 'nan' is not a finite number"},
      {"play --render-scale inf", {"play", "--render-scale", "inf"}, "", nullptr, 2, "'inf' is not a finite number"},
      {"play --render-scale -inf", {"play", "--render-scale", "-inf"}, "", nullptr, 2, "'-inf' is not a finite number"},
      {"headless --frames nan", {"headless", "--frames", "nan"}, "", nullptr, 2, "--frames"},
      {"--seed inf", {"headless", "--frames", "1", "--seed", "inf"}, "", nullptr, 2, "--seed"},
      {"--ads-available nan", {"headless", "--frames", "1", "--ads-available", "nan"}, "", nullptr, 2,
       "--ads-available"},
  };
  for (const Row& row : rows) {
    // Adds the row's name to a failure message, since all rows fail at the same two lines below.
    SCOPED_TRACE(row.name);
    // A copy, because the rows are const and the script path and save option are filled in per
    // run.
    std::vector<std::string> args = row.args;
    for (std::string& a : args)
      if (a == "SCRIPT") a = script;
    // Rewritten before each run, so no row reads the script of the one before it.
    test::WriteFile(script, row.text);
    // Gives the run the temporary save unless the row names its own, so the test does not depend
    // on a save elsewhere. The row with the empty path already has the option and keeps it.
    if (std::find(args.begin(), args.end(), "--save") == args.end()) {
      args.push_back("--save");
      args.push_back(save);
    }
    // Declared outside the block below because the name is needed again after the run to clear the
    // variable.
    std::string envName;
    if (row.env) {
      const std::string env = row.env;
      envName = env.substr(0, env.find('='));
      // Split at the first '=', so "FERNHOLLOW_ADS_VIDEO_SECONDS=nan" sets that name to "nan"; the
      // last argument 1 replaces a value already there.
      setenv(envName.c_str(), env.substr(env.find('=') + 1).c_str(), 1);
    }
    const test::CliResult r = test::Cli(args);
    // Cleared before the checks and the next row, which would otherwise inherit the bad value and
    // be refused for the wrong reason.
    if (row.env) unsetenv(envName.c_str());
    // An expectation, not an assertion, so one failing row does not hide the results of those
    // after it.
    EXPECT_EQ(r.code, row.code) << r.out << r.err;
    // Both streams are joined, so a row need not say which one carries its message.
    EXPECT_THAT(r.out + r.err, HasSubstr(row.said));
  }
}

}  // namespace
}  // namespace fh
