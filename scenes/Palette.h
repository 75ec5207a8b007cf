#pragma once
// The colours every scene builder draws its screens in, one palette for the boot splash, the menu
// and the hunt: warm gold for money and titles, deep forest greens for pages and dialogs, and the
// night blues of the splash and the intro. A builder that needs a colour twice takes it from here.
#include "platform/Color.h"

namespace fh::kit {

inline constexpr Color kWhite = Color::Rgb(255, 255, 255);
inline constexpr Color kGold = Color::Rgb(246, 200, 66);
inline constexpr Color kDiamondBlue = Color::Rgb(130, 214, 252);
inline constexpr Color kMarker = Color::Rgb(250, 220, 90);
inline constexpr Color kRed = Color::Rgb(170, 60, 50);
inline constexpr Color kGrey = Color::Rgb(90, 96, 92);
inline constexpr Color kGreen = Color::Rgb(60, 140, 60);
inline constexpr Color kBlue = Color::Rgb(60, 110, 160);
inline constexpr Color kLight = Color::Rgb(180, 190, 180);  // hints and quiet captions

// Pages, dialogs and the covers under them.
inline constexpr Color kPage = Color::Rgb(18, 38, 26, 0.92f);
inline constexpr Color kDialog = Color::Rgb(40, 52, 44);
inline constexpr Color kDialogBack = Color::Rgb(24, 36, 28, 0.92f);  // the hunt's dialogs, over the world
inline constexpr Color kCover = Color::Rgb(10, 20, 14, 0.85f);       // under a menu dialog
inline constexpr Color kHuntCover = Color::Rgb(0, 0, 0, 0.55f);      // under a hunt dialog: the world shows
inline constexpr Color kNoticeCover = Color::Rgb(0, 0, 0, 0.5f);     // under a notice: the dialog shows
inline constexpr Color kLock = Color::Rgb(30, 30, 34, 0.88f);
inline constexpr Color kLoadingBack = Color::Rgb(8, 14, 10);

// Daily rewards: the collect and close controls, a notice over a dialog, a claimed mark.
inline constexpr Color kCollect = Color::Rgb(200, 150, 40);
inline constexpr Color kClose = Color::Rgb(150, 50, 40);
inline constexpr Color kNotice = Color::Rgb(20, 20, 20, 0.95f);
inline constexpr Color kDoneGreen = Color::Rgb(90, 200, 90);

// Glowing props of a hunt (the start ring, the pick-ups' halo).
inline constexpr Color kGlow = Color::Rgb(255, 240, 160, 0.6f);

// The night of the splash and the intro.
inline constexpr Color kNightSky = Color::Rgb(10, 18, 38);
inline constexpr Color kNightHorizon = Color::Rgb(38, 56, 92);
inline constexpr Color kMoon = Color::Rgb(240, 236, 212);
inline constexpr Color kStar = Color::Rgb(230, 236, 255);

}  // namespace fh::kit
