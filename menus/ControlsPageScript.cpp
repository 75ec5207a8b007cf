/*
 * Draws one page of control bindings from the ControlSettings service and passes the player's
 * choices back to it. The handlers change only the service or `page` and write no text; Tick reads
 * the service again and brings rows, page number, message, turn speed and invert label up to date.
 * The service is looked up at each use, and without it the handlers that change settings do
 * nothing.
 */
#include "menus/ControlsPageScript.h"

#include <algorithm>
#include <cstdio>

#include "platform/ControlSettings.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace fh {

namespace {
constexpr float kTurnStep = 0.25f;

// Runs for every label on every tick, so it assigns only when the text differs; a null label is
// skipped.
void Write(Text* t, const std::string& s) {
  if (t && t->text != s) t->text = s;
}
Text* TextOf(GameObject* row, int child) {
  return row && row->ChildCount() > child ? row->Child(child)->GetComponent<Text>() : nullptr;
}
}  // namespace

void ControlsPageScript::Describe(ClassInfo<ControlsPageScript>& c) {
  FH_HANDLERS(c, ControlsPageScript, ChangeRow, NextPage, PreviousPage, RestoreDefaults, TurnSpeedUp, TurnSpeedDown,
              ToggleInvert);
  FH_FIELDS(c, ControlsPageScript, Rows, PageText, MessageText, TurnSpeedText, InvertText, NoControlsText, WaitingText,
            page);
}

// Rounds up, so a part-filled last page counts: 17 rows at 8 a page give (17 + 7) / 8 = 3. The
// result is at least 1 even with no service, rows or row controls, which the modulo in NextPage
// and PreviousPage and the clamp in Tick depend on.
int ControlsPageScript::PageCount() const {
  const ControlSettings* controls = GetEngine().Services().Get<ControlSettings>();
  const int rows = controls ? static_cast<int>(controls->Rows().size()) : 0;
  const int perPage = std::max(1, static_cast<int>(Rows.size()));
  return std::max(1, (rows + perPage - 1) / perPage);
}

// Turns the place on the page into an index over all rows: with 8 rows a page, row 3 of page 2
// (counted from 0) is 19.
void ControlsPageScript::ChangeRow(int rowOnPage) {
  if (ControlSettings* controls = GetEngine().Services().Get<ControlSettings>())
    controls->Rebind(page * static_cast<int>(Rows.size()) + rowOnPage);
}

void ControlsPageScript::NextPage() { page = (page + 1) % PageCount(); }
// Adding PageCount() before the modulo keeps the left side from going negative, so page 0 of 3
// wraps to 2.
void ControlsPageScript::PreviousPage() { page = (page + PageCount() - 1) % PageCount(); }

void ControlsPageScript::RestoreDefaults() {
  if (ControlSettings* controls = GetEngine().Services().Get<ControlSettings>()) controls->RestoreDefaults();
}

void ControlsPageScript::TurnSpeedUp() {
  if (ControlSettings* controls = GetEngine().Services().Get<ControlSettings>())
    controls->SetTurnSpeed(controls->TurnSpeed() + kTurnStep);
}

void ControlsPageScript::TurnSpeedDown() {
  if (ControlSettings* controls = GetEngine().Services().Get<ControlSettings>())
    controls->SetTurnSpeed(controls->TurnSpeed() - kTurnStep);
}

void ControlsPageScript::ToggleInvert() {
  if (ControlSettings* controls = GetEngine().Services().Get<ControlSettings>())
    controls->SetInvertVertical(!controls->InvertVertical());
}

void ControlsPageScript::Tick() {
  const ControlSettings* controls = GetEngine().Services().Get<ControlSettings>();
  if (!controls) {
    Write(MessageText, NoControlsText);
    return;
  }
  const std::vector<ControlSettings::Row> all = controls->Rows();
  const int perPage = static_cast<int>(Rows.size());
  // The row count can differ from the last tick and `page` is also a registered field, so it is
  // brought into range before it is used as an index.
  page = std::clamp(page, 0, PageCount() - 1);
  for (int i = 0; i < perPage; ++i) {
    GameObject* row = Rows[static_cast<std::size_t>(i)];
    const int index = page * perPage + i;
    const bool used = index < static_cast<int>(all.size());
    if (row && row->ActiveSelf() != used) row->SetActive(used);
    if (!used) continue;
    const ControlSettings::Row& r = all[static_cast<std::size_t>(index)];
    const bool waiting = controls->Rebinding() == index;
    Write(TextOf(row, 0), r.action);
    Write(TextOf(row, 1), waiting ? WaitingText : r.key);
    Write(TextOf(row, 2), waiting ? "" : r.pad);
  }
  Write(PageText, std::to_string(page + 1) + " / " + std::to_string(PageCount()));
  Write(MessageText, controls->Message());
  char speed[16];
  // Three significant digits without trailing zeros: 1.25 shows as "1.25", 1.5 as "1.5".
  std::snprintf(speed, sizeof speed, "%.3g", static_cast<double>(controls->TurnSpeed()));
  Write(TurnSpeedText, speed);
  Write(InvertText, controls->InvertVertical() ? "ON" : "OFF");
}

}  // namespace fh
