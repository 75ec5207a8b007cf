#pragma once
// The art gallery: pictures of the game's look drawn in a hidden window, one per shot, for a
// reviewer (`fernhollow gallery --out DIR`, app/GalleryRun.h) and the window tests.
//
// Shots today: each hunting ground (ENV 1..3) at LOW and at HIGH, seen from the hunt's camera
// behind the wolf, with the HUD hidden. The animals' and wolf coats' shots belong in
// GalleryShots() too: one entry each, its Pose placing the animal before the camera.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "desktop/Screenshot.h"

namespace fh {

class Engine;

struct GalleryShot {
  std::string file;  // "ground-forest-high.png"
  int env = 1;       // the hunting ground ("ENV")
  int quality = 3;   // 1..3
  // Arranges the hunt's scene for the picture once it has settled (null: as it starts).
  std::function<void(Engine&)> pose;
};

struct GalleryPicture {
  std::string file;
  PixelImage image;
};

std::vector<GalleryShot> GalleryShots();
// Draws each shot in a hidden window of the front end's size. Empty (logged) when no window with
// OpenGL 3.3 could be opened.
std::vector<GalleryPicture> RenderGallery(const std::vector<GalleryShot>& shots);

}  // namespace fh
