#pragma once
// The daily reward chest: a chest button that opens the dialog any time, and the dialog with the
// countdown, the chest cash balance (captioned), seven slots (reward caption, lock mark, collected mark,
// collect control named "1".."7", blinking animation), a close control and two notices. The
// behaviour sits on an always-shown holder, so it tests the timer from the scene's start and a
// ready slot opens the dialog.
#include <array>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace fh {

class RealTimeScript;
class SoundSource;

struct DailyChestOptions {
  // A "DailyRewrdButton" that opens the dialog; off when another control of the scene opens it.
  bool chestButton = true;
  RectTransform chestButtonRect{{1.0f, 1.0f}, {-110.0f, -150.0f}, {190.0f, 60.0f}};
  // The scene's background music, switched off while the dialog is open (nullptr: none).
  SoundSource* music = nullptr;
  // Objects that keep the dialog from opening while one of them is shown.
  std::vector<GameObject*> waitWhileShown;
  float timeInMinutes = 1440.0f;
  // Chest cash of slots 1 to 6, rising; slot 7 gives a wolf.
  std::array<int, 6> cashRewards{100, 200, 300, 500, 750, 1000};
};

RealTimeScript* BuildDailyChest(Engine& engine, GameObject* parent, const DailyChestOptions& options = {});

}  // namespace fh
