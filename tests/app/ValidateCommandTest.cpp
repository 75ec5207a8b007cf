// `fernhollow validate` on the game's own levels.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Cli.h"
#include "scenes/levels/LevelTable.h"

namespace fh {
namespace {

TEST(ValidateCommandTest, PassesOnEveryLevelAndSaysSo) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"validate"}, out, err), 0);
  EXPECT_EQ(out.str(), "All " + std::to_string(kHuntLevelCount) + " levels passed\n");
}

}  // namespace
}  // namespace fh
