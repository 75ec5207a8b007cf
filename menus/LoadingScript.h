#pragma once
// The loading overlay: five captions, one per second of game time, over a bar that fills in
// five seconds; then the overlay hides itself. It runs once per life of the behaviour, when it
// first runs (showing the object again later does not restart it).
//
// The overlay's object holds the bar as child 0 of child 0 (a fill image, 0 at first) and
// LoadingText, an object with the caption label.
#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class Image;

class LoadingScript : public Behaviour {
  FH_BEHAVIOUR(LoadingScript)
 public:
  static void Describe(ClassInfo<LoadingScript>& c);

  GameObject* LoadingText = nullptr;  // carries the caption's Text

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  Sequence LT();
  void Caption(const char* text);
  Image* Bar() const;

  bool isloading = false;  // the bar grows while true
};

}  // namespace fh
