#pragma once
// Level selection: levels up to the stored "totalLevels" (1) are open, the others stay under
// their lock marks. A level button stores "CurrentLevel", shows Loading and loads the hunt
// (build index 1) 5 s of game time later. The page checks nothing: the lock over a locked
// level's button is what keeps it from being pressed. Each showing also marks the levels completed
// ("Level" + n + "Done") and names the hunting ground the hunts are played on ("ENV").
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class Text;

class LevelSelectionScript : public Behaviour {
  FH_BEHAVIOUR(LevelSelectionScript)
 public:
  static void Describe(ClassInfo<LevelSelectionScript>& c);

  std::vector<GameObject*> locks;  // lock of level i+1 at i; ten entries
  GameObject* Loading = nullptr;   // shown while the hunt scene is prepared
  std::vector<GameObject*> done;   // scene; the completed mark of level i+1 at i
  Text* GroundText = nullptr;      // scene; the chosen hunting ground's line

  void LevelButtonClicked(int level);
  void LoadLevel();

 protected:
  void Activated() override;

 private:
  int currentMode = 1;  // the stored "SelectedMode", read on every showing; not used further
};

}  // namespace fh
