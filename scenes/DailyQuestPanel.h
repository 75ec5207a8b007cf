#pragma once
// The daily quest panel: four day panels, each a box of five task rows (caption, pending mark,
// progress label, done mark, collect control), a title and a close control, over a cover that
// dims the whole screen while one is open, behind an optional open button.
// The behaviour sits on an always-shown holder so that it ticks (and earns distance points) while
// the panel is closed. Used in the menu scene and in the hunt scene.
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "scenes/Palette.h"

namespace fh {

class DailyQuestScript;

struct DailyQuestPanelOptions {
  // A "DailyQuestsButton" that opens the panel (HideAllDays); off when another control opens it.
  bool openButton = true;
  RectTransform openButtonRect{{0.0f, 1.0f}, {110.0f, -150.0f}, {190.0f, 60.0f}};
  // Sets the panel up (closed) when the scene starts, so the hunt's labels are ready.
  bool setUpAtStart = true;
  // What an open day panel lays over the screen: the menu's dark cover, or the hunt's lighter one.
  Color cover = kit::kCover;
  // What a day change's notice waits behind (the hunt's objective dialog).
  std::vector<GameObject*> noticeWaitsWhileShown;
};

DailyQuestScript* BuildDailyQuestPanel(Engine& engine, GameObject* parent, const DailyQuestPanelOptions& options = {});

}  // namespace fh
