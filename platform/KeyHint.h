#pragma once
// A text label that names the player's keys: it writes `Template` into its object's Text, again
// whenever the controls' hints move on (ControlSettings::HintsVersion), with each "{action}" ("{bite}", "{pause}": the controls' file names) replaced by what the
// front end's ControlSettings says does it now (the key, or the pad's button after a pad was
// used). With `KeysOnly` (a label that names nothing but a key) it shows nothing while a finger on
// a touch screen was the last input. Without a ControlSettings (headless runs) the Text keeps the
// text it was built with.
#include <string>

#include "platform/Behaviour.h"

namespace fh {

class KeyHint : public Behaviour {
  FH_BEHAVIOUR(KeyHint)
 public:
  static void Describe(ClassInfo<KeyHint>& c);

  std::string Template;  // scene: "Tap Bite, or press {bite}, to bite what is ahead."
  bool KeysOnly = false;  // scene: blank on a touch screen ("{pause}" under the pause control)

 protected:
  void Tick() override;

 private:
  int written_ = -1;  // the hints' version the Text holds (-1: none yet)
};

}  // namespace fh
