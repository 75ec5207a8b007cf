// A page's address may choose the look, nothing else: a link must not move the save, the ad
// switch or the store buttons' addresses.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/PageOptions.h"

namespace fh {
namespace {

TEST(PageOptions, OnlyTheLookOptionsComeThroughFromAnAddress) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> kept;
    int loggedLines;
  };
  const Case cases[] = {
      {{"--render-scale", "1"}, {"--render-scale", "1"}, 0},
      {{"--shadows", "on", "--render-scale", "0.5"}, {"--shadows", "on", "--render-scale", "0.5"}, 0},
      {{"--more-apps-url", "https://elsewhere.example/"}, {}, 1},
      {{"--save", "/tmp/other.db", "--render-scale", "1", "--ad-switch-url", "http://x/"}, {"--render-scale", "1"}, 2},
      {{"--render-scale"}, {}, 1},  // a name with no value
      // A number that is not finite (or out of range) is logged and left out; the rest stays.
      {{"--render-scale", "nan", "--shadows", "on"}, {"--shadows", "on"}, 1},
      {{"--render-scale", "inf"}, {}, 1},
      {{"--render-scale", "-inf"}, {}, 1},
      {{"--render-scale", "4"}, {}, 1},
  };
  for (const Case& c : cases) {
    std::ostringstream log;
    EXPECT_EQ(LookOptionsOnly(c.args, log), c.kept) << c.args.front();
    const std::string text = log.str();
    EXPECT_EQ(static_cast<int>(std::count(text.begin(), text.end(), '\n')), c.loggedLines) << text;
  }
}

}  // namespace
}  // namespace fh
