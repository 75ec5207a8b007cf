/*
 * Carries focus, taps and typed text between the page's scripts and the running game. Attach
 * stores bare pointers, so the session and front end must stay alive while the page can call in;
 * before Attach the exported functions change nothing, and the tap query answers 0. Text flows in
 * through the field the UI event system has focused, while AfterFrame reports focus changes the
 * other way.
 */
#include "web/PageCalls.h"

#include <emscripten.h>

#include <string>

#include "app/GameSession.h"
#include "desktop/FrontEnd.h"
#include "desktop/UiLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/UiEventSystem.h"

namespace fh {

namespace {
GameSession* g_pageSession = nullptr;
FrontEnd* g_pageFrontEnd = nullptr;
// Only compared with the current field, never read through.
const InputField* g_pageFocused = nullptr;  // the field the page's input follows

UiEventSystem* Ui() { return g_pageSession ? &g_pageSession->GetEngine().System<UiEventSystem>() : nullptr; }
}  // namespace

void PageCalls::Attach(GameSession& session, FrontEnd& frontEnd) {
  g_pageSession = &session;
  g_pageFrontEnd = &frontEnd;
}

void PageCalls::AfterFrame() {
  UiEventSystem* ui = Ui();
  const InputField* field = ui ? ui->FocusedField() : nullptr;
  // The page hears of a change of field, not of every frame or of text changing within one field.
  if (field == g_pageFocused) return;
  g_pageFocused = field;
  const std::string text = field ? field->GetText() : std::string();
  // EM_ASM names its arguments $0, $1 in the script.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  EM_ASM({
    if (typeof fhTextFieldFocus === 'function') fhTextFieldFocus($0 !== 0, UTF8ToString($1));
  }, field != nullptr, text.c_str());
#pragma clang diagnostic pop
}

}  // namespace fh

extern "C" EMSCRIPTEN_KEEPALIVE void fh_focus_lost() {
  if (fh::g_pageFrontEnd) fh::g_pageFrontEnd->LoseFocus();
}

extern "C" EMSCRIPTEN_KEEPALIVE int fh_text_field_at(float x, float y) {
  fh::UiEventSystem* ui = fh::Ui();
  if (!ui || !fh::g_pageFrontEnd) return 0;
  const fh::CanvasMapping mapping = fh::g_pageFrontEnd->Mapping();
  // The page sends fractions, so x = 0.5 on a window 1280 wide becomes 640 before the mapping to
  // canvas units.
  const fh::Vec2 point = mapping.ToCanvas({x * mapping.window.x, y * mapping.window.y});
  // The ray may hit a child of the field, so the search climbs; the nearest field decides, and one
  // that is not interactable answers 0.
  for (const fh::GameObject* o = ui->Raycast(point).object; o; o = o->Parent()) {
    if (const auto* field = o->GetComponent<fh::InputField>()) return field->IsInteractable() ? 1 : 0;
  }
  return 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE void fh_text_field_set(const char* utf8) {
  fh::UiEventSystem* ui = fh::Ui();
  fh::InputField* field = ui ? ui->FocusedField() : nullptr;
  if (!field) {
    fh::Log("page: typed text arrived with no text field focused; dropped");
    return;
  }
  field->SetText(utf8 ? utf8 : "");
}

extern "C" EMSCRIPTEN_KEEPALIVE void fh_text_field_done() {
  if (fh::UiEventSystem* ui = fh::Ui()) ui->EndTyping();
}

extern "C" EMSCRIPTEN_KEEPALIVE void fh_save_copy_problem(const char* utf8) {
  if (fh::g_pageSession) fh::g_pageSession->Store().SetCopyProblem(utf8 ? utf8 : "");
}
