#pragma once
// The game's one addition to the wolf's on-screen movement stick: on level 1 it removes the
// stick's event trigger (the scene's tutorial callbacks), so they fire no more. Bound in the
// scene (the wolf controls bind it to the trigger's own press).
#include "platform/Behaviour.h"

namespace fh {

class TutorialFalse : public Behaviour {
  FH_BEHAVIOUR(TutorialFalse)
 public:
  static void Describe(ClassInfo<fh::TutorialFalse>& c);

  // If the stored "CurrentLevel" (default 1) is 1 and this object carries an EventTrigger,
  // destroys that component. On any other level nothing happens.
  void Run();
};

}  // namespace fh
