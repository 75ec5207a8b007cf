#pragma once
// The controls page of the settings: every action with its key and pad button, a few rows a
// page; picking a row waits for the next key or pad button, which becomes the action's (a key
// or button another action holds is refused, and the message line says so); "Defaults" brings
// the defaults back; the camera's turn speed steps by 0.25 and its vertical turn can be
// inverted. What it shows and changes is the front end's (platform/ControlSettings); a run
// without one (headless) shows the message `NoControlsText` and changes nothing.
//
// Scene: `Rows` are the page's row controls, each a Button whose children 0, 1 and 2 are the
// Texts of the action, its key and its pad button; the row buttons are bound to ChangeRow with
// their index on the page.
#include <string>
#include <vector>

#include "platform/Behaviour.h"

namespace fh {

class Text;

class ControlsPageScript : public Behaviour {
  FH_BEHAVIOUR(ControlsPageScript)
 public:
  static void Describe(ClassInfo<ControlsPageScript>& c);

  std::vector<GameObject*> Rows;   // scene
  Text* PageText = nullptr;        // scene: "1 / 3"
  Text* MessageText = nullptr;     // scene
  Text* TurnSpeedText = nullptr;   // scene: "1.25"
  Text* InvertText = nullptr;      // scene: "ON" / "OFF"
  std::string NoControlsText = "The controls are chosen in the game's window";
  std::string WaitingText = "press a key or button";
  int page = 0;

  void ChangeRow(int rowOnPage);
  void NextPage();
  void PreviousPage();
  void RestoreDefaults();
  void TurnSpeedUp();
  void TurnSpeedDown();
  void ToggleInvert();

 protected:
  void Tick() override;

 private:
  int PageCount() const;
};

}  // namespace fh
