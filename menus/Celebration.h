#pragma once
// A short burst on a notice that has just opened: each image under `Sparks` flies out from where
// it was placed, away from the centre of `Sparks`, and fades, for `Seconds` of game time after
// every activation; `ShowSeconds` after it opened the notice hides itself (0: it stays). The
// scene places the sparks (stars) round the centre of their holder.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace fh {

class GameObject;
class SoundSource;

class Celebration : public Behaviour {
  FH_BEHAVIOUR(Celebration)
 public:
  static void Describe(ClassInfo<Celebration>& c);

  float Seconds = 1.2f;   // game seconds from the opening to the last spark gone
  float Spread = 140.0f;  // canvas units each spark travels outward
  float ShowSeconds = 4.0f;
  GameObject* Sparks = nullptr;  // scene; the holder of the sparks
  SoundSource* Sting = nullptr;  // scene, optional; played at every opening

 // Hides the notice (a delayed call, ShowSeconds after it opened).
  void Hide();

 protected:
  void Activated() override;
  void Tick() override;

 private:
  void Place(float t);

  struct Spark {
    Vec2 start{0.0f};
    float alpha = 1.0f;
  };
  std::vector<Spark> sparks_;  // one per spark, as the scene placed it
  float age_ = 0.0f;
};

}  // namespace fh
