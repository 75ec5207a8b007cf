/*
 * Draws the rewarded video as a card over a dimmed window and takes presses while it shows. Draw
 * reads the video's state on each call and paints back to front, so later shapes cover earlier
 * ones. Layout starts in canvas units and is mapped to window pixels for drawing, while Press
 * stays in canvas units. Both use the same Close rectangle, so the drawn button and its touch area
 * agree.
 */
#include "desktop/AdOverlay.h"

#include <cmath>
#include <string>

#include "desktop/UiBatch.h"
#include "desktop/UiLayout.h"
#include "platform/RewardedVideoScreen.h"

namespace fh {

namespace {
// The card in the middle of a canvas of `canvas` units.
Rect Card(Vec2 canvas) {
  const Vec2 size{700.0f, 420.0f};
  return {(canvas - size) * 0.5f, size};
}
}  // namespace

// A sunset over hills, the sun slowly moving: two hills whose lower halves the ground band
// covers, and the band, rounded at the bottom like the screen.
std::vector<AdOverlay::PictureShape> AdOverlay::Picture(const Rect& screen, float seconds) {
  const Vec2 o = screen.min;
  const Vec2 z = screen.size;
  // The sun's left edge swings between 0.25 and 0.35 of the width, once in about 10.5 seconds (2
  // pi / 0.6).
  const float sunX = z.x * (0.3f + 0.05f * std::sin(seconds * 0.6f));
  const float sun = z.y * 0.35f;
  // The rounded ground band runs from 0.74 to 1.0 of the height; the plain strip over its upper
  // half, 0.74 to 0.87, gives it square top corners.
  return {
      {screen, Color::Rgb(250, 170, 90), false, true},
      {{{o.x + sunX, o.y + z.y * 0.25f}, {sun, sun}}, Color::Rgb(255, 236, 160), true},
      {{{o.x + z.x * 0.02f, o.y + z.y * 0.5f}, {z.x * 0.55f, z.y * 0.4f}}, Color::Rgb(70, 110, 70), true},
      {{{o.x + z.x * 0.4f, o.y + z.y * 0.56f}, {z.x * 0.58f, z.y * 0.36f}}, Color::Rgb(50, 90, 60), true},
      {{{o.x, o.y + z.y * 0.74f}, {z.x, z.y * 0.26f}}, Color::Rgb(60, 100, 64), false, true},
      {{{o.x, o.y + z.y * 0.74f}, {z.x, z.y * 0.13f}}, Color::Rgb(60, 100, 64)},
  };
}

Rect AdOverlay::CloseButton(Vec2 canvas) {
  const Rect card = Card(canvas);
  // On a 1920 by 1080 canvas the card spans (610, 330) to (1310, 750), so the button spans (1140,
  // 680) to (1290, 732).
  return {{card.Max().x - 170.0f, card.Max().y - 70.0f}, {150.0f, 52.0f}};
}

void AdOverlay::Draw(const RewardedVideoScreen& ads, UiBatch& batch, const CanvasMapping& m, float seconds) {
  const RewardedVideoScreen::State s = ads.Overlay();
  if (!s.showing) return;
  // ToWindowRect scales rectangles; radii, softness and text sizes are plain numbers and need this
  // factor applied by hand.
  const float k = m.scale;
  const Rect cardArea = Card(m.canvas);
  batch.Shape({{0, 0}, m.window}, Color{0.02f, 0.03f, 0.05f, 0.82f});
  const Rect card = m.ToWindowRect(cardArea);
  UiStyle shadow;
  shadow.shape = UiShape::Shadow;
  shadow.radius = 26.0f * k;
  shadow.softness = 14.0f * k;
  batch.Shape({card.min + Vec2(0, 8 * k), card.size}, Color{0, 0, 0, 0.5f}, shadow);
  UiStyle panel;
  panel.radius = 24.0f * k;
  batch.Shape(card, Color::Rgb(34, 52, 44), panel);

  // The "video": a sunset over hills that slowly pans, under a play mark.
  const Rect screen = m.ToWindowRect({{cardArea.min.x + 30.0f, cardArea.min.y + 90.0f}, {cardArea.size.x - 60.0f, 230.0f}});
  UiStyle rounded;
  rounded.radius = 14.0f * k;
  UiStyle round;
  round.shape = UiShape::Ellipse;
  for (const PictureShape& p : Picture(screen, seconds))
    batch.Shape(p.rect, p.color, p.ellipse ? round : (p.rounded ? rounded : UiStyle{}));
  batch.Label({{screen.min.x, screen.min.y + 6 * k}, {screen.size.x, 40 * k}}, "Rewarded video", 26 * k,
              Color{1, 1, 1, 1}, TextAlign::Center, true, 0.16f);

  // Countdown: a bar that empties, and the seconds left.
  const float fraction = s.videoSeconds > 0.0f ? s.secondsLeft / s.videoSeconds : 0.0f;
  const Rect barBack = m.ToWindowRect({{cardArea.min.x + 30.0f, cardArea.min.y + 50.0f}, {cardArea.size.x - 60.0f, 18.0f}});
  UiStyle bar;
  bar.radius = 9.0f * k;
  batch.Shape(barBack, Color{0, 0, 0, 0.45f}, bar);
  // With 12 of 30 seconds left, fraction is 0.4 and fill 0.6. A video length of 0 gives fill 1
  // without a division by zero.
  bar.fill = 1.0f - fraction;
  batch.Shape(barBack, Color::Rgb(120, 210, 110), bar);
  // Rounded up, so 0.2 seconds left still reads 1.
  const int left = static_cast<int>(std::ceil(s.secondsLeft));
  batch.Label(m.ToWindowRect({{cardArea.min.x + 30.0f, cardArea.Max().y - 70.0f}, {400.0f, 52.0f}}),
              "Reward in " + std::to_string(left) + " s", 26 * k, Color::Rgb(230, 240, 230), TextAlign::Left, false, 0.0f);

  UiStyle button;
  button.radius = 14.0f * k;
  button.gloss = 1.0f;
  batch.Shape(m.ToWindowRect(CloseButton(m.canvas)), Color::Rgb(200, 70, 60), button);
  batch.Label(m.ToWindowRect(CloseButton(m.canvas)), "Close", 26 * k, Color{1, 1, 1, 1}, TextAlign::Center, true, 0.0f);
}

bool AdOverlay::Press(RewardedVideoScreen& ads, Vec2 p, Vec2 canvas) {
  if (!ads.Overlay().showing) return false;
  if (CloseButton(canvas).Contains(p)) ads.Close();
  return true;
}

}  // namespace fh
