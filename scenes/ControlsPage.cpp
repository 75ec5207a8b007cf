/*
 * Builds a hidden settings page from five reusable row buttons and a right-hand column, and binds
 * the button that opens it. The builder makes each widget once and hands the row objects and the
 * changing labels to one ControlsPageScript on the page, which also receives the presses on them.
 * Showing and hiding go through the caller's SceneActions instead, so the page and the screen
 * behind it swap on a single press. Positions are mostly given twice, first for the reference
 * layout and then for the handheld one.
 */
#include "scenes/ControlsPage.h"

#include <string>

#include "menus/ControlsPageScript.h"
#include "menus/SceneActions.h"
#include "scenes/SceneKit.h"

namespace fh {

using namespace kit;

namespace {
constexpr float kControlRowHeight = 90.0f;  // a control's height in the reference layout
constexpr int kRowsPerPage = 5;
// The handheld layout moves the rows right, clear of the back control, and the message under
// the right column, clear of the last row.
constexpr float kHandheldControlRowsX = -170.0f;
// One thumb-tall control plus its gap. The rows and the lower right column both step by it, so
// neighbours stay apart on a handheld.
constexpr float kHandheldControlStep = kThumb + kThumbGap;
}  // namespace

GameObject* BuildControlsPage(Engine& e, GameObject* canvas, GameObject* backTo, SceneActions* actions) {
  GameObject* page = Panel(e, canvas, "ControlsPage", kPage);
  auto* script = page->AddComponent<ControlsPageScript>();
  Label(e, page, "Title", At({0.5f, 1.0f}, {0, -45}, {600, 50}), "Controls", 40.0f, kGold)->bold = true;

  // The rows, on the left: action, key, pad button.
  Label(e, page, "KeyHeading",
        Handheld(At({0.5f, 1.0f}, {-150, -95}, {220, 36}), At({0.5f, 1.0f}, {kHandheldControlRowsX + 50, -95}, {220, 36})), "Key",
        kSmallestText, kLight);
  // The headings are placed from the canvas middle but must stand over labels placed from a row's
  // left edge. A row 760 wide centred at -200 starts at -580, so its pad label at 650 lands on 70,
  // this heading's x. In the handheld layout -170 - 380 + 650 gives 100, which is -170 + 270.
  // Moving or resizing the rows means moving both headings.
  Label(e, page, "PadHeading",
        Handheld(At({0.5f, 1.0f}, {70, -95}, {200, 36}), At({0.5f, 1.0f}, {kHandheldControlRowsX + 270, -95}, {200, 36})), "Pad",
        kSmallestText, kLight);
  for (int i = 0; i < kRowsPerPage; ++i) {
    // The rows stand at -160, -256, -352, -448 and -544, which leaves 6 units between controls 90
    // tall.
    const float y = -160.0f - static_cast<float>(i) * (kControlRowHeight + 6.0f);
    const float handheldY = -170.0f - static_cast<float>(i) * kHandheldControlStep;
    Button* row = MakeButton(e, page, "Row" + std::to_string(i),
                             Handheld(At({0.5f, 1.0f}, {-200, y}, {760, kControlRowHeight}),
                                      At({0.5f, 1.0f}, {kHandheldControlRowsX, handheldY}, {760, kThumb})),
                             "", kGrey);
    Label(e, &row->Object(), "Action", At({0, 0.5f}, {150, 0}, {270, 50}), "", 28.0f, kWhite, TextAlign::Left);
    Label(e, &row->Object(), "Key", At({0, 0.5f}, {430, 0}, {220, 50}), "", 28.0f, kGold);
    Label(e, &row->Object(), "Pad", At({0, 0.5f}, {650, 0}, {200, 50}), "", 28.0f, kDiamondBlue);
    // The bound number is the row's place on the page, 0 to 4. It equals the row's index in Rows
    // because both come from the same pass of the loop.
    row->Bind(script, &ControlsPageScript::ChangeRow, i);
    script->Rows.push_back(&row->Object());
  }

  // The right column: pages, the camera, Defaults, Back.
  const float x = 420.0f;
  const float hx = 450.0f;  // the handheld layout's
  // A control of the right column: at `y` below the top in the reference layout, `handheldY` in
  // the handheld one; `dx` from the column's middle.
  auto right = [&](float dx, float y, float width, float handheldDx, float handheldY) {
    // With dx -110 and width 110 a left-hand control covers 255 to 365, the value text 370 to 470
    // and the right-hand control 475 to 585, so the three do not overlap.
    return Handheld(At({0.5f, 1.0f}, {x + dx, y}, {width, kControlRowHeight}),
                    At({0.5f, 1.0f}, {hx + handheldDx, handheldY}, {width, kThumb}));
  };
  MakeButton(e, page, "PreviousPage", right(-110, -160, 110, -120, -170), "<", kGrey, 40.0f)
      ->Bind(script, &ControlsPageScript::PreviousPage);
  script->PageText = Label(e, page, "PageText",
                           Handheld(At({0.5f, 1.0f}, {x, -160}, {100, 50}), At({0.5f, 1.0f}, {hx, -170}, {100, 50})),
                           "1 / 3", 28.0f);
  MakeButton(e, page, "NextPage", right(110, -160, 110, 120, -170), ">", kGrey, 40.0f)
      ->Bind(script, &ControlsPageScript::NextPage);

  Label(e, page, "TurnLabel", Handheld(At({0.5f, 1.0f}, {x, -232}, {330, 36}), At({0.5f, 1.0f}, {hx, -250}, {330, 36})),
        "Camera turn speed", kSmallestText, kLight);
  MakeButton(e, page, "TurnSlower", right(-110, -300, 110, -120, -336), "-", kGrey, 40.0f)
      ->Bind(script, &ControlsPageScript::TurnSpeedDown);
  script->TurnSpeedText = Label(e, page, "TurnSpeed",
                                Handheld(At({0.5f, 1.0f}, {x, -300}, {100, 50}), At({0.5f, 1.0f}, {hx, -336}, {100, 50})),
                                "1", 30.0f);
  MakeButton(e, page, "TurnFaster", right(110, -300, 110, 120, -336), "+", kGrey, 40.0f)
      ->Bind(script, &ControlsPageScript::TurnSpeedUp);

  // A width of 330 spans the same 255 to 585 as the pairs above. On a handheld this control sits
  // one step below the turn speed at -336, and Defaults two steps.
  Button* invert = MakeButton(e, page, "InvertButton", right(0, -402, 330, 0, -336 - kHandheldControlStep), "", kGrey);
  Label(e, &invert->Object(), "Caption", At({0, 0.5f}, {125, 0}, {230, 40}), "Invert vertical", kSmallestText, kWhite,
        TextAlign::Left);
  script->InvertText = Label(e, &invert->Object(), "Value", At({1.0f, 0.5f}, {-50, 0}, {90, 40}), "OFF", 28.0f, kGold);
  invert->Bind(script, &ControlsPageScript::ToggleInvert);

  MakeButton(e, page, "DefaultsBtn", right(0, -504, 330, 0, -336 - 2 * kHandheldControlStep), "DEFAULTS", kBlue)
      ->Bind(script, &ControlsPageScript::RestoreDefaults);
  Button* back = MakeButton(e, page, "BackBtn",
                            Handheld(At({0, 1.0f}, {110, -50}, {180, kControlRowHeight}), At({0, 1.0f}, {95, -60}, {150, kThumb})),
                            "BACK", kGrey, kSmallestText);
  // One press does both halves of the swap. Pass the same object here as OpenControlsPage gets for
  // `from`, or Back leads to a different screen than the one the player left.
  back->Bind(actions, &SceneActions::Hide, page).Bind(actions, &SceneActions::Show, backTo);
  back->shortcut = "Escape";

  // On a handheld the rows end at -170 + 380 = 210 and this text begins at 470 - 250 = 220, so it
  // stands beside the last row.
  script->MessageText = Label(e, page, "Message",
                              Handheld(At({0.5f, 0.0f}, {0, 50}, {1100, 44}), At({0.5f, 0.0f}, {hx + 20, 45}, {500, 70})),
                              "", kSmallestText, kGold);
  page->SetActive(false);
  return page;
}

void OpenControlsPage(Button& opener, GameObject* page, GameObject* from, SceneActions* actions) {
  opener.Bind(actions, &SceneActions::Show, page).Bind(actions, &SceneActions::Hide, from);
}

}  // namespace fh
