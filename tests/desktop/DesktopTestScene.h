#pragma once
// A small scene of the desktop tests' own: ground, water, a grove, every named model in a row
// facing the camera's right, a wolf with its orbit camera, and a HUD canvas with two bars, a
// button and a minimap frame. Independent of the game's scenes, so a change there cannot hide a
// fault of the renderer.
#include "platform/Engine.h"

namespace fh::test {

// Object names the tests look for.
inline constexpr const char* kHealthBarPath = "Hud/HealthBack/Health";
inline constexpr const char* kPlayButtonPath = "Hud/Play";

void BuildDesktopTestScene(Engine& engine);

}  // namespace fh::test
