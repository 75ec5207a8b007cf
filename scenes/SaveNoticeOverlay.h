#pragma once
// The save notice (progress/SaveNotice) on a canvas of its own above every scene's UI, kept
// across scene loads: a dark strip along the top of the screen, hidden until saving fails.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

GameObject* BuildSaveNoticeOverlay(Engine& engine);

}  // namespace fh
