#pragma once
// The menu scenes' own small wiring, for what a control or a timer does to the scene alone:
// buttons that only open or close a page (Show / Hide with the object as argument), and calls
// made once, a number of game seconds after this behaviour first runs (the menu's request for
// the intro, the intro's end).
//
// Timed calls run in order of delay on a timed sequence of this object: hiding the object ends
// the ones still waiting (the intro's end is called off when the intro is skipped and hidden).
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Binding.h"
#include "platform/GameObject.h"

namespace fh {

class SceneActions : public Behaviour {
  FH_BEHAVIOUR(SceneActions)
 public:
  static void Describe(ClassInfo<SceneActions>& c);

  struct TimedCall {
    float delaySeconds = 0.0f;  // from the first run
    Binding call;
  };
  std::vector<TimedCall> AtFirstRun;

  void Show(GameObject* object);
  void Hide(GameObject* object);

 protected:
  void FirstRun() override;

 private:
  Sequence RunTimedCalls();
};

}  // namespace fh
