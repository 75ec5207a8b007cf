#pragma once
// The tutorial: one step per entry of Btns, each revealing its control with a pointing hand and
// an explaining text. OK moves to the next step; OK on the last step, or Skip, stores
// "Tutorial" = 1, shows Loading and reloads the scene 4.8 s of game time later.
// Displaytext starts with the first step's text (the scene sets it).
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class Text;

class TutorialScript : public Behaviour {
  FH_BEHAVIOUR(TutorialScript)
 public:
  static void Describe(ClassInfo<TutorialScript>& c);

  std::vector<GameObject*> Btns;               // the control revealed at step i
  std::vector<GameObject*> Hands;              // the pointing hand of step i
  std::vector<std::string> DisplayObjectives;  // the text of step i
  Text* Displaytext = nullptr;
  GameObject* Loading = nullptr;               // shown while the scene reloads

  void OkbtnClicked();
  void skipbtnclicked();
  void restartScene();

  int Step() const { return count; }

 protected:
  void FirstRun() override;

 private:
  int count = 0;  // the current step, from 0
};

}  // namespace fh
