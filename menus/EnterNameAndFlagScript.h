#pragma once
// The profile entry: the player types a name and picks a flag; OK is enabled exactly while a
// flag has been picked in this run and the name is not empty, and stores "Flag", "Name" (as
// typed, untrimmed) and "Tutorial" = 1. Closing the panel is the scene's business.
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace fh {

class MainMenuScript;

class EnterNameAndFlagScript : public Behaviour {
  FH_BEHAVIOUR(EnterNameAndFlagScript)
 public:
  static void Describe(ClassInfo<EnterNameAndFlagScript>& c);

  std::vector<GameObject*> Flags;     // selection marker of flag i
  GameObject* InputField = nullptr;   // carries the name's InputField
  GameObject* OKBtn = nullptr;        // carries the OK Button
  MainMenuScript* Handler = nullptr;  // kept for the scene; not used here

  void EnterNamesFlags(int no);
  void OkBtnClicked();

  int FlagNo() const { return flagno; }

 protected:
  void FirstRun() override;
  void Tick() override;

 private:
  const std::string* Name() const;

  int flagno = 0;  // the chosen flag
  int Count = 0;   // 1 once a flag was picked since the behaviour first ran
};

}  // namespace fh
