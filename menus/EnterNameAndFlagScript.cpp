/*
 * Collects a flag and a name and stores both when OK is pressed. EnterNamesFlags records the pick,
 * Tick enables OK from that pick and the typed text, and OkBtnClicked writes the result to the
 * store.
 */
#include "menus/EnterNameAndFlagScript.h"

#include <string>

#include "menus/MainMenuScript.h"
#include "platform/SceneRefs.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"
#include "kinds/StoreKeys.h"

namespace fh {

void EnterNameAndFlagScript::Describe(ClassInfo<EnterNameAndFlagScript>& c) {
  FH_HANDLERS(c, EnterNameAndFlagScript, EnterNamesFlags, OkBtnClicked);
  FH_FIELDS(c, EnterNameAndFlagScript, Flags, InputField, OKBtn, flagno, Count, Handler);
}

// A flag stored in an earlier run is remembered, but must be picked again before OK.
void EnterNameAndFlagScript::FirstRun() { flagno = Store().Get(keys::kFlag); }

void EnterNameAndFlagScript::Tick() {
  Button* ok = OKBtn ? OKBtn->GetComponent<Button>() : nullptr;
  if (!ok) return;
  const std::string* name = Name();
  ok->SetInteractable(Count == 1 && name && !name->empty());
}

void EnterNameAndFlagScript::EnterNamesFlags(int no) {
  // Checked before anything changes, so a bad index leaves the earlier pick and its marker
  // standing.
  if (!refs::At(Flags, no)) {
    Log("Profile: flag button " + std::to_string(no) + " names no flag; ignored");
    return;
  }
  // Hiding every marker first leaves just the new flag's one lit.
  refs::HideAll(Flags);
  flagno = no;
  refs::SetActive(refs::At(Flags, no), true);
  Count = 1;
}

void EnterNameAndFlagScript::OkBtnClicked() {
  const std::string* name = Name();
  Store().Set(keys::kFlag, flagno);
  Store().Set(keys::kName, name ? *name : std::string());
  Store().Set(keys::kTutorial, 1);
}

// Null means there is no input field, as distinct from an empty name. The pointer refers to the
// field's own text, so callers use it at once and don't keep it. The `fh::` is needed because the
// member InputField hides the class of that name.
const std::string* EnterNameAndFlagScript::Name() const {
  auto* field = InputField ? InputField->GetComponent<fh::InputField>() : nullptr;
  return field ? &field->GetText() : nullptr;
}

}  // namespace fh
