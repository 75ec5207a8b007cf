// `fernhollow validate` on the game's own levels.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Cli.h"

namespace fh {
namespace {

TEST(ValidateCommandTest, PassesOnTheTenLevelsAndSaysSo) {
  std::ostringstream out, err;
  EXPECT_EQ(RunCli({"validate"}, out, err), 0);
  EXPECT_EQ(out.str(), "All 10 levels passed\n");
}

}  // namespace
}  // namespace fh
