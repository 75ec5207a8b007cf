#pragma once
// The art gallery: pictures of the game's look drawn in a hidden window, one per shot, for a
// reviewer (`fernhollow gallery --out DIR`, app/GalleryRun.h) and the window tests.
//
// Two kinds of shot:
// - the hunt: a hunting ground (ENV 1..3) at a quality, seen from the hunt's camera behind the
//   wolf with the HUD hidden, its `pose` arranging the scene once it has settled;
// - the studio: one creature alone on a plain field, its box as the game gives it, seen from a
//   three-quarter front view that it fills, standing or mid-walk; or seen from as far off as
//   stands it a given number of pixels tall (where the renderer switches its level of detail).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "art/Quadruped.h"
#include "desktop/Screenshot.h"
#include "platform/Color.h"
#include "platform/Math.h"

namespace fh {

class Engine;

struct GallerySubject {
  std::string model;      // a creature art/Creatures.h knows ("moose", "wolf7")
  Vec3 size{1.0f};        // its visual's box (width, height, length), as the game gives it
  Color color;            // its visual's tint: a wolf's is its coat's colour
  float walkSpeed = 0.0f; // m/s across the field; 0: it stands
  bool castsShadow = true; // false: its outline alone, with no shadow on the field
  // Set: drawn at this level of detail whatever its size (unset: the level its size chooses).
  std::optional<art::Detail> detail;
  float pixelsTall = 0.0f;  // > 0: the camera stands back until it is about this many pixels tall
};

struct GalleryShot {
  std::string file;  // "ground-forest-high.png", "animal-moose-walk.png"
  int env = 1;       // the hunting ground ("ENV")
  int quality = 3;   // 1..3
  // A hunt shot: arranges the hunt's scene for the picture once it has settled (null: as it starts).
  std::function<void(Engine&)> pose;
  // Set: a studio shot of this creature (env and pose unused).
  std::optional<GallerySubject> subject;
};

struct GalleryPicture {
  std::string file;
  PixelImage image;
};

// Every animal kind standing and walking, and its coarse mesh up close, standing; every kind at the
// size where it switches to the coarse mesh, drawn at both levels ("switch-<kind>-full.png",
// "switch-<kind>-coarse.png"); every wolf coat, each hunting ground at LOW and HIGH, the river.
std::vector<GalleryShot> GalleryShots();
// The studio with nothing on it: the backdrop the studio shots' silhouettes stand out from.
GalleryShot EmptyStudioShot();
// Draws each shot in a hidden window of the front end's size, in the order given. Empty (logged)
// when no window with OpenGL 3.3 could be opened. `fullLookOnCpu`: MED and HIGH keep their shadow
// maps and anti-aliasing on a software renderer too (which leaves them out otherwise).
std::vector<GalleryPicture> RenderGallery(const std::vector<GalleryShot>& shots, bool fullLookOnCpu = false);

}  // namespace fh
