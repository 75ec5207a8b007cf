#pragma once
// What the player is to go for next: every frame after the ticks it gathers the live targets of
// the level in play, as its objective counts them (the tutorial's markers, the coins, the power,
// the ghosts and then the den, or the animals to hunt), hands their places to the camera's
// TargetMarks (the front end's beacons) and names the nearest to the wolf. While that one stands
// off the screen or behind the camera, the edge arrow shows at the left or right rim, on the
// side it lies and at the height the line from the middle towards it meets the rim (kept in the
// band between the HUD's corners), or under the top rim's middle when it lies ahead above the
// view; it points out, with what it is and how far in metres ("Coin 42 m").
// A target that dies or is picked up leaves the list, and the arrow, in that frame.
//
// The screen is the camera's view on the canvas (Engine::CanvasSize, the window's shape): a
// target counts as on screen while it projects inside the view less `Margin` canvas units.
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class Camera;
class GameplayHandlerScript;
class Image;
class TargetMarks;
class Text;

class TargetFinder : public Behaviour {
  FH_BEHAVIOUR(TargetFinder)
 public:
  static void Describe(ClassInfo<TargetFinder>& c);

  GameplayHandlerScript* Handler = nullptr;  // scene; the level in play, its rules and the wolf
  Camera* View = nullptr;                    // scene; the main camera
  TargetMarks* Marks = nullptr;              // scene; on the main camera
  GameObject* Arrow = nullptr;               // scene; the edge arrow (a HUD element), hidden when not needed
  Image* ArrowHead = nullptr;                // scene; its arrow sprite, turned towards the target
  Text* ArrowLabel = nullptr;                // scene; "Power 87 m"
  GameObject* LabelPlate = nullptr;          // scene; what the label sits on, a child of the arrow
  float Margin = 80.0f;                      // canvas units inside the view's rim
  GameObject* Nearest = nullptr;             // the nearest live target, or none
  bool NearestOnScreen = false;              // whether it stands in the view (no arrow then)

  // What the arrow calls a target: "Coin", "Power", "Ghost", "Den", "Marker" or an animal's kind
  // by its tag ("Bear").
  static std::string NameOf(const GameObject& target);

 protected:
  void LateTick() override;

 private:
  void Gather();
  void PlaceArrow();

  std::vector<GameObject*> live_;  // this frame's targets
  std::vector<GameObject*> walk_;  // the walk's stack
  std::string shownLabel_;
};

}  // namespace fh
