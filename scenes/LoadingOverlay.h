#pragma once
// The loading overlay (LoadingScript): a full-parent cover with a bar that fills in 5 s (child 0
// of child 0) and five captions, one per second, then it hides itself. It starts hidden and runs
// the first time it is shown. The menu's level selection shows it for the 5 s before a hunt.
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

GameObject* BuildLoadingOverlay(Engine& engine, GameObject* parent);

}  // namespace fh
