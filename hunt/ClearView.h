#pragma once
// Trees give way: every frame after the camera rig has placed the camera it sits on, each piece
// of cover (a tree, a bush or a rock: the children of the configured holders, taken as the
// upright ellipsoid inside their visual's box) that stands on the line from the camera to the
// wolf, or to the target the edge arrow names while that one is on screen, fades towards
// see-through (MeshVisual::seeThrough 1) within `FadeSeconds`, and back to solid over
// `ReturnSeconds` once the line is clear. The front end draws a faded piece as a dither that
// keeps some of its pixels, so the wolf is never wholly hidden and the cover still reads.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class MeshVisual;
class TargetFinder;

class ClearView : public Behaviour {
  FH_BEHAVIOUR(ClearView)
 public:
  static void Describe(ClassInfo<ClearView>& c);

  GameObject* Wolf = nullptr;             // scene
  TargetFinder* Finder = nullptr;         // scene, optional; its nearest target while on screen
  std::vector<GameObject*> Cover;         // scene; holders whose children may give way
  float FadeSeconds = 0.15f;              // solid to see-through
  float ReturnSeconds = 0.4f;             // see-through back to solid

  // How many pieces of cover are in the way this frame.
  int Covering() const { return covering_; }

 protected:
  void FirstRun() override;
  void LateTick() override;

 private:
  struct Piece {
    MeshVisual* visual;
    GameObject* object;
  };
  std::vector<Piece> pieces_;
  int covering_ = 0;
};

}  // namespace fh
