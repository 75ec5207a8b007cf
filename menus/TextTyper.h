#pragma once
// A text label that types itself out letter by letter each time its object is shown: shortly
// after activation it takes the label's current text, empties the label and appends one
// character every letterPause seconds of game time. Outside the scene named "MainMenu" it also
// shows okbutton 5 s after typing began, finished or not.
//
// Characters are whole UTF-8 code points (a letter is never cut in half).
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class SoundSource;
class Text;

class TextTyper : public Behaviour {
  FH_BEHAVIOUR(TextTyper)
 public:
  static void Describe(ClassInfo<TextTyper>& c);

  float letterPause = 0.05f;          // game seconds between two letters
  SoundSource* MusicBg = nullptr;     // background music
  GameObject* okbutton = nullptr;     // hidden at first; shown 5 s into typing (not in "MainMenu")

  void StartTyping();
  void OkBtnActive();
  void MusicPlay();

 protected:
  void Activated() override;

 private:
  Sequence TypeText();

  std::string message;       // the full text being typed
  Text* textComp = nullptr;  // the label on this object
};

}  // namespace fh
