// The worker that makes the clips as the front end starts: a clip asked for is handed over once
// it is made, with the same samples the synthesis makes in place.
#include <gtest/gtest.h>

#include <optional>

#include "audio/SoundSynth.h"
#include "desktop/ClipMaker.h"
#include "tests/support/StepUntil.h"

namespace fh {
namespace {

TEST(ClipMaker, HandsOverEachClipAsTheSynthesisMakesIt) {
  ClipMaker maker;
  // The last of the list, asked for at once (made out of turn), and then one of the first.
  const std::string last = AllClipNames().back();
  std::optional<std::vector<std::int16_t>> clip;
  test::StepUntil([&] { clip = maker.Take(last); }, [&] { return clip.has_value(); });
  ASSERT_TRUE(clip.has_value());
  EXPECT_EQ(*clip, SynthesizeClip(last));
  std::optional<std::vector<std::int16_t>> click;
  test::StepUntil([&] { click = maker.Take("click"); }, [&] { return click.has_value(); });
  ASSERT_TRUE(click.has_value());
  EXPECT_EQ(*click, SynthesizeClip("click"));
}

}  // namespace
}  // namespace fh
