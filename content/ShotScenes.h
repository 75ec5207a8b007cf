#pragma once
// The little 3D scenes the UI shows as pictures (desktop/SceneShots draws them): an Image whose
// sprite is "shot:<name>" shows shot <name>, so a scene builder only names the picture it wants.
//
//   "moonwolf"        the grey wolf on a rock ridge above the pines, seen from below against the
//                     sky (the boot splash and the intro tint it to moonlight)
//   "env1", ...       each hunting ground (its row's shot, kinds/HuntingGrounds.h): its ground,
//                     its trees and rocks, seen at eye height
//
// Pure: a shot is built into an engine of its own (objects and a main camera, no behaviour), so
// tests check it headless.
#include <string_view>

#include "desktop/ShotCatalogue.h"

namespace fh {

// The picture's size in pixels; {0, 0} for a name no shot has.
ShotSize ShotPixels(std::string_view name);

// Builds shot `name`'s scene into `engine` (which should hold nothing else): its props and its
// main camera. False, with nothing built, for a name no shot has.
bool BuildShotScene(Engine& engine, std::string_view name);

// These shots, as the game's front ends are handed them (FrontEndOptions::shots).
const ShotCatalogue& GameShots();

}  // namespace fh
