#pragma once
// Level 1's path, taught one step at a time. The markers that end the tutorial (`EndMarkers`:
// "3" at the path's end, "4" on its side path) stand hidden until the rabbit by the path
// (`Prey`, the one marker "2" reveals) has been bitten to death, so the wolf must walk the path
// and bite before the last marker counts; touching a marker still does what the wolf's
// PlayerHandlerScript makes of it. Each time a step is done the tutorial's step label (child
// kStepLabelChild of the controller's TutorialUI, the label marker "3" writes its end into) names
// the next one: `Steps` holds the text for no marker reached, "1" reached, "2" reached (bite the
// rabbit), and the rabbit bitten (on to the end). Once the path has ended it writes nothing, so
// the end's own text stays. It sits on an object shown with level 1 only.
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class EnemyScript;
class PlayerHandlerScript;
class Text;

class TutorialPath : public Behaviour {
  FH_BEHAVIOUR(TutorialPath)
 public:
  static constexpr int kStepLabelChild = 2;
  static void Describe(ClassInfo<TutorialPath>& c);

  EnemyScript* Prey = nullptr;           // scene; the rabbit to bite
  std::vector<GameObject*> EndMarkers;   // scene; hidden until Prey is dead
  std::vector<std::string> Steps;        // scene; the step label's text per step (see above)

  // The step the wolf is at: 0 before marker "1", 1 after it, 2 after "2", 3 once Prey is dead.
  int Step() const;

 protected:
  void Activated() override;
  void Tick() override;

 private:
  PlayerHandlerScript* path_ = nullptr;  // the wolf's, found at activation
  Text* label_ = nullptr;                // found at activation
  int shown_ = -1;                       // the step whose text the label holds
  bool revealed_ = false;
};

}  // namespace fh
