// The 3D pass's resolution against the frame budget: down when frames run over it (never below
// the floor, never by more than a step at once), back up when there is room, pinned when fixed.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "desktop/RenderScale.h"
#include "desktop/Window.h"
#include "platform/Log.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/TempDir.h"

namespace fh {
namespace {

void Feed(RenderScale& s, float ms, int frames) {
  for (int i = 0; i < frames; ++i) s.Frame(ms);
}
// Frames that cost `fixedMs` and `fullPassMs` times the share of the pixels drawn.
void FeedPixels(RenderScale& s, float fixedMs, float fullPassMs, int frames) {
  for (int i = 0; i < frames; ++i) s.Frame(fixedMs + fullPassMs * s.Scale() * s.Scale());
}

TEST(RenderScale, FollowsTheFrameTimeWithinItsLimits) {
  RenderScale s(33.0f);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
  Feed(s, 30.0f, 100);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f) << "under budget: full size";

  FeedPixels(s, 2.0f, 38.0f, RenderScale::kWindow);
  const float once = s.Scale();
  EXPECT_NEAR(once, std::sqrt(33.0f / 40.0f), 0.01f) << "to the share that would fit";
  FeedPixels(s, 2.0f, 38.0f, 10 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), once) << "a drop that paid stays";
  FeedPixels(s, 2.0f, 400.0f, RenderScale::kWindow);
  EXPECT_NEAR(s.Scale(), once - RenderScale::kDeepestDrop, 1e-5f) << "a stall moves it one step, not to the floor";
  FeedPixels(s, 2.0f, 400.0f, 10 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), RenderScale::kMinScale);

  // A few slow frames among fast ones do not count: the median decides.
  RenderScale spiky(33.0f);
  for (int i = 0; i < 5 * RenderScale::kWindow; ++i) spiky.Frame(i % 4 == 0 ? 200.0f : 10.0f);
  EXPECT_FLOAT_EQ(spiky.Scale(), 1.0f);

  FeedPixels(s, 2.0f, 25.0f, 4 * RenderScale::kWindow);
  EXPECT_NEAR(s.Scale(), RenderScale::kMinScale + 4 * RenderScale::kStep, 1e-5f) << "room to spare: back up in small steps";
  FeedPixels(s, 2.0f, 25.0f, 100 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
}

// Frames over the budget that fewer pixels do not make cheaper (the stretch of a smaller pass
// over the window costs what it saves; a machine busy elsewhere): each drop is undone by the
// window after it, the next one goes twice as deep, and once the deepest drop bought nothing the
// scale stays at full size.
TEST(RenderScale, ADropThatBuysNothingIsUndoneAndNotTriedForever) {
  RenderScale s(1000.0f / 60.0f);
  Feed(s, 18.0f, RenderScale::kWindow);
  const float first = s.Scale();
  EXPECT_LT(first, 1.0f);
  Feed(s, 18.0f, RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f) << "no cheaper: undone";
  Feed(s, 18.0f, RenderScale::kWindow);
  EXPECT_NEAR(s.Scale(), 1.0f - 2.0f * (1.0f - first), 1e-5f) << "the next drop twice as deep";
  Feed(s, 18.0f, 20 * RenderScale::kWindow);
  for (int window = 0; window < 20; ++window) {
    Feed(s, 18.0f, RenderScale::kWindow);
    ASSERT_FLOAT_EQ(s.Scale(), 1.0f) << "after the deepest drop bought nothing, none is tried (window " << window << ")";
  }
}

// Below full size and within the budget a step up is tried and kept while the next window stays
// within the budget, whatever a model of the pixels foretells: where the stretch of a smaller
// pass costs more than its pixels save, the scale climbs back to full size. A step that goes over
// is undone, and the tries come ever further apart.
TEST(RenderScale, StepsUpAreTriedAndKeptWhileWithinTheBudget) {
  constexpr float kBudget = 1000.0f / 60.0f;
  RenderScale s(kBudget);
  Feed(s, 20.0f, RenderScale::kWindow);
  const float dropped = s.Scale();
  ASSERT_NEAR(dropped, std::sqrt(kBudget / 20.0f), 1e-5f);
  for (int window = 0; window < 10; ++window) Feed(s, s.Scale() < 1.0f ? 15.0f : 12.0f, RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f) << "full size, cheaper than any share below it, is found";

  RenderScale over(kBudget);
  Feed(over, 20.0f, RenderScale::kWindow);
  int above = 0;
  for (int window = 0; window < 40; ++window) {
    const bool up = over.Scale() > dropped + 1e-4f;
    above += up;
    Feed(over, up ? 18.0f : 15.0f, RenderScale::kWindow);
    if (up) {
      ASSERT_NEAR(over.Scale(), dropped, 1e-5f) << "a step over the budget is undone (window " << window << ")";
    }
  }
  EXPECT_GE(above, 3);
  EXPECT_LE(above, 6) << "tries of a step that does not fit come ever further apart";
}

TEST(RenderScale, AFixedScaleStaysAndNonsenseTimesAreIgnored) {
  RenderScale fixed(33.0f, 0.75f);
  Feed(fixed, 500.0f, 10 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(fixed.Scale(), 0.75f);

  RenderScale s(33.0f);
  Feed(s, std::nanf(""), 10 * RenderScale::kWindow);
  Feed(s, -5.0f, 10 * RenderScale::kWindow);
  EXPECT_FLOAT_EQ(s.Scale(), 1.0f);
}

TEST(RenderScale, StartsWhereTheLastRunSettled) {
  const test::TempDir dir;
  const auto file = dir / "render-scale.txt";
  bool remembered = true;
  EXPECT_FLOAT_EQ(RenderScale::Load(file, &remembered), RenderScale::kMaxScale) << "nothing remembered: full size";
  EXPECT_FALSE(remembered);
  RenderScale::Save(file, 0.65f);
  RenderScale s(33.0f, 0.0f, RenderScale::Load(file, &remembered));
  EXPECT_TRUE(remembered);
  test::WriteFile(file, "half\n");
  RenderScale::Load(file, &remembered);
  EXPECT_FALSE(remembered) << "an unreadable file remembers nothing";
  EXPECT_FLOAT_EQ(s.Scale(), 0.65f);
  Feed(s, 10.0f, RenderScale::kWindow);
  EXPECT_NEAR(s.Scale(), 0.70f, 1e-5f) << "and goes on choosing from there";
  EXPECT_FLOAT_EQ(RenderScale(33.0f, 0.0f, 0.1f).Scale(), RenderScale::kMinScale);
  EXPECT_FLOAT_EQ(RenderScale(33.0f, 0.8f, 0.6f).Scale(), 0.8f) << "a fixed scale wins";

  // What a damaged or edited file may hold: anything but one number within the limits is full size.
  const struct {
    const char* text;
    float scale;
  } cases[] = {{"0.5\n", 0.5f}, {" 0.75 ", 0.75f}, {"1", 1.0f}, {"", 1.0f},     {"0.3", 1.0f},
               {"1.5", 1.0f},     {"nan", 1.0f},   {"0.6 0.7", 1.0f}, {"half", 1.0f}, {"0.6x", 1.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(RenderScale::Parse(c.text), c.scale) << '"' << c.text << '"';
}

// The remembered scale and the window's size are read and written as regular files only: a
// named pipe in their place is passed by with a log line (full size, 1280 x 720), never waited
// on, and so is a file far too long to be one of them.
TEST(RenderScale, ARememberedFileThatIsNotAPlainFileIsPassedByNotWaitedOn) {
  using namespace std::chrono_literals;
  const test::TempDir dir;
  test::NamedPipe scalePipe(dir / "render-scale.txt");
  test::NamedPipe sizePipe(dir / "window.txt");
  ASSERT_TRUE(scalePipe.Made() && sizePipe.Made());
  LogCapture log;
  float scale = 0.0f;
  WindowPrefs prefs{1600, 900, true};
  EXPECT_TRUE(scalePipe.FinishesWithin(5s, [&] { scale = RenderScale::Load(scalePipe.Path()); }));
  EXPECT_TRUE(scalePipe.FinishesWithin(5s, [&] { RenderScale::Save(scalePipe.Path(), 0.5f); }));
  EXPECT_TRUE(sizePipe.FinishesWithin(5s, [&] { prefs = WindowPrefs::Load(sizePipe.Path()); }));
  EXPECT_TRUE(sizePipe.FinishesWithin(5s, [&] { WindowPrefs{1600, 900, true}.Save(sizePipe.Path()); }));
  EXPECT_FLOAT_EQ(scale, RenderScale::kMaxScale);
  EXPECT_EQ(prefs.width, 1280);
  EXPECT_TRUE(log.Contains("the remembered 3D scale in " + scalePipe.Path().string() +
                           " cannot be read (it is a named pipe, not a regular file)"))
      << ::testing::PrintToString(log.Lines());
  EXPECT_TRUE(log.Contains("the remembered window size in " + sizePipe.Path().string() + " cannot be read"));
  EXPECT_TRUE(log.Contains("could not remember the 3D scale"));
  EXPECT_TRUE(log.Contains("could not remember the window size"));

  const auto huge = dir / "huge.txt";
  test::WriteFile(huge, "0.5" + std::string(1 << 20, ' '));
  EXPECT_FLOAT_EQ(RenderScale::Load(huge), RenderScale::kMaxScale);
  EXPECT_TRUE(log.Contains("more than the 4 KB such a file may be"));
}

// A first scale from a pass timed at full size: the share whose pass, at about its pixel count's
// cost, takes three quarters of the budget, within the limits; a fixed scale stays, and choosing
// goes on from the first scale.
TEST(RenderScale, AFirstScaleFromATimedFullSizePass) {
  const struct {
    float passMs;
    float scale;
  } cases[] = {{10.0f, 1.0f},  {24.75f, 1.0f}, {49.5f, std::sqrt(0.5f)}, {99.0f, RenderScale::kMinScale},
               {0.0f, 1.0f},   {-3.0f, 1.0f},  {std::nanf(""), 1.0f}};
  for (const auto& c : cases)
    EXPECT_NEAR(RenderScale::ShareForPass(33.0f, c.passMs), c.scale, 1e-5f) << c.passMs << " ms";

  RenderScale s(33.0f);
  s.StartFromPass(49.5f);
  EXPECT_NEAR(s.Scale(), std::sqrt(0.5f), 1e-5f);
  Feed(s, 10.0f, RenderScale::kWindow);
  EXPECT_NEAR(s.Scale(), std::sqrt(0.5f) + RenderScale::kStep, 1e-5f);
  RenderScale fixed(33.0f, 0.9f);
  fixed.StartFromPass(99.0f);
  EXPECT_FLOAT_EQ(fixed.Scale(), 0.9f);
}

}  // namespace
}  // namespace fh
