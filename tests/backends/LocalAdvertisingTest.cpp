/*
 * Steps a local rewarded-video service by hand, in fixed slices of time, and checks when its
 * callback comes and whether it reports the video as watched. ShowRewardedVideo only starts a
 * video or notes a refusal; the answer is delivered by a later Update. Without a window the
 * configured outcome decides, and in interactive mode it is the countdown or a call to Close.
 */
#include "backends/LocalAdvertising.h"

#include <gtest/gtest.h>

#include <optional>

namespace fh {
namespace {

using Settings = LocalAdvertising::Settings;
using Outcome = LocalAdvertising::Outcome;

// In seconds; a video of 1 s therefore takes about ten updates.
constexpr float kFrame = 0.1f;

// Shows one video and steps frames of kFrame until it completes (or `frames` pass).
struct VideoRun {
  // Empty until the callback comes, which tells "not called yet" apart from "called with false".
  std::optional<bool> result;
  int frames = 0;  // Update calls until the callback came
};
// Frames are counted from 1, so the default of -1 never matches and the video is not closed.
VideoRun ShowAndStep(LocalAdvertising& ads, int frames = 200, int closeAtFrame = -1) {
  VideoRun run;
  ads.ShowRewardedVideo([&run](bool watched) { run.result = watched; });
  EXPECT_FALSE(run.result.has_value()) << "the callback never comes from the showing call";
  for (int i = 1; i <= frames && !run.result; ++i) {
    // Close comes before the Update of the same frame, and that Update delivers the result:
    // closing at frame 5 gives frames == 5.
    if (i == closeAtFrame) ads.Close();
    ads.Update(kFrame);
    run.frames = i;
  }
  return run;
}

TEST(LocalAdvertising, HeadlessVideoEndsWithTheConfiguredOutcome) {
  {
    LocalAdvertising ads({.available = true, .headlessOutcome = Outcome::Watched, .videoSeconds = 1.0f});
    const VideoRun run = ShowAndStep(ads);
    EXPECT_EQ(run.result, true);
    EXPECT_GE(run.frames, 10) << "watched means the whole countdown ran";
  }
  {
    LocalAdvertising ads({.available = true, .headlessOutcome = Outcome::Closed, .videoSeconds = 1.0f});
    const VideoRun run = ShowAndStep(ads);
    EXPECT_EQ(run.result, false);
    // A closed outcome does not run the countdown, which would take at least 10 frames.
    EXPECT_LE(run.frames, 2);
  }
}

TEST(LocalAdvertising, InTheWindowThePlayerWatchesOrCloses) {
  // The headless outcome is set to the opposite of what watching to the end must give, so it would
  // show if it were used in the window.
  const Settings window{.available = true, .headlessOutcome = Outcome::Closed, .videoSeconds = 2.0f, .interactive = true};
  {
    LocalAdvertising ads(window);
    ads.ShowRewardedVideo([](bool) {});
    ads.Update(kFrame);  // the frame that showed it does not count
    ads.Update(kFrame);
    const auto overlay = ads.Overlay();
    EXPECT_TRUE(overlay.showing);
    // Two updates have run but one counts: 2.0 - 0.1 = 1.9.
    EXPECT_NEAR(overlay.secondsLeft, 1.9f, 1e-4f);
    EXPECT_FLOAT_EQ(overlay.videoSeconds, 2.0f);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable()) << "one video at a time";
  }
  {
    LocalAdvertising ads(window);
    const VideoRun run = ShowAndStep(ads);
    EXPECT_EQ(run.result, true) << "the headless outcome does not apply in the window";
    EXPECT_FALSE(ads.Overlay().showing);
  }
  {
    LocalAdvertising ads(window);
    const VideoRun run = ShowAndStep(ads, 200, /*closeAtFrame=*/5);
    EXPECT_EQ(run.result, false);
    EXPECT_EQ(run.frames, 5);
    EXPECT_FALSE(ads.Overlay().showing);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  }
}

TEST(LocalAdvertising, RefusedVideosStillCallBackOnceAsNotWatched) {
  LocalAdvertising none({.available = false});
  EXPECT_FALSE(none.IsRewardedVideoAvailable());
  const VideoRun run = ShowAndStep(none);
  EXPECT_EQ(run.result, false);
  // A refusal is answered by the very next Update.
  EXPECT_EQ(run.frames, 1);

  LocalAdvertising ads({.available = true, .videoSeconds = 1.0f});
  int first = 0, second = 0;
  // Starts as true, so the last check passes only if the callback really wrote false.
  bool secondResult = true;
  ads.ShowRewardedVideo([&](bool) { ++first; });
  // Asked for while the first video is running, so it is refused, and the first must still finish
  // undisturbed.
  ads.ShowRewardedVideo([&](bool w) { ++second, secondResult = w; });
  // Three seconds, well past the end of the 1 s video, so a callback that came twice would be
  // counted.
  for (int i = 0; i < 30; ++i) ads.Update(kFrame);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(secondResult);
}

}  // namespace
}  // namespace fh
