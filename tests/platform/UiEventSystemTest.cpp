// The UI pointer path: who takes a press, clicks, capture of drags and lifts, focus of text
// fields, coverage queries, and handlers that destroy what they stand on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventTrigger.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {

class Clicks : public Behaviour {
  FH_BEHAVIOUR(Clicks)
 public:
  static void Describe(ClassInfo<Clicks>& c) { FH_HANDLERS(c, Clicks, Hit); }
  void Hit(std::string who) { log.push_back(who); }
  std::vector<std::string> log;
};

// Records the pointer events it gets; optionally destroys its own object on the press.
class Pad : public Behaviour, public PointerHandler {
  FH_BEHAVIOUR(Pad)
 public:
  static void Describe(ClassInfo<Pad>&) {}
  void PointerDown(const PointerEvent& e) override {
    log.push_back("down " + std::to_string(int(e.position.x)));
    if (destroyOnDown) GetEngine().Destroy(&Object());
  }
  void PointerDrag(const PointerEvent& e) override { log.push_back("drag " + std::to_string(int(e.delta.x))); }
  void PointerUp(const PointerEvent& e) override { log.push_back("up " + std::to_string(int(e.position.x))); }
  std::vector<std::string> log;
  bool destroyOnDown = false;
};

GameObject* Element(Engine& e, GameObject* parent, const std::string& name, Vec2 centre, Vec2 size) {
  GameObject* o = e.CreateObject(name, parent);
  o->AddComponent<RectTransform>(Vec2{0.0f, 0.0f}, centre, size);
  return o;
}

struct UiFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  UiEventSystem& ui = engine.System<UiEventSystem>();
  Clicks* clicks = nullptr;
  GameObject* canvas = nullptr;

  void SetUp() override {
    GameObject* host = engine.CreateObject("Host");
    clicks = host->AddComponent<Clicks>();
    canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
  }
  Button* MakeButton(GameObject* parent, const std::string& name, Vec2 centre, Vec2 size = {100, 100}) {
    GameObject* o = Element(engine, parent, name, centre, size);
    o->AddComponent<Image>();
    Button* b = o->AddComponent<Button>();
    b->Bind(clicks, &Clicks::Hit, std::string(name));
    return b;
  }
  void Tap(Vec2 p) {
    ui.Tap(p);
    engine.Step(1.0f / 60);
  }
};

TEST_F(UiFixture, ThePressGoesToTheTopmostElementThatTakesIt) {
  MakeButton(canvas, "Low", {200, 200});
  // A later sibling draws over the earlier one.
  MakeButton(canvas, "Sibling", {500, 200});
  MakeButton(canvas, "Over", {500, 200});
  // An image that takes no pointer events lets the press through.
  MakeButton(canvas, "Under", {800, 200});
  Element(engine, canvas, "Glass", {800, 200}, {200, 200})->AddComponent<Image>()->raycastTarget = false;
  // A hidden cover lets it through too.
  MakeButton(canvas, "Shown", {1100, 200});
  GameObject* hidden = Element(engine, canvas, "Hidden", {1100, 200}, {200, 200});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  // A canvas with a higher sort order covers a lower one, whatever the creation order.
  GameObject* top = engine.CreateObject("Top");
  top->AddComponent<Canvas>()->sortOrder = 5;
  MakeButton(top, "TopCanvas", {200, 500});
  GameObject* low = engine.CreateObject("LowCanvas");
  low->AddComponent<Canvas>()->sortOrder = -1;
  MakeButton(low, "Buried", {200, 500});

  for (Vec2 p : {Vec2{200, 200}, Vec2{500, 200}, Vec2{800, 200}, Vec2{1100, 200}, Vec2{200, 500}, Vec2{640, 650}})
    Tap(p);
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Low", "Over", "Under", "Shown", "TopCanvas"}));
}

TEST_F(UiFixture, AClickNeedsTheLiftOnTheSameButtonAndShowsPressedMeanwhile) {
  Button* a = MakeButton(canvas, "A", {200, 200});
  MakeButton(canvas, "B", {500, 200});
  ui.PointerDown(0, {200, 200});
  engine.Step(1.0f / 60);
  EXPECT_TRUE(a->pressed);
  EXPECT_TRUE(clicks->log.empty());
  // Lifted over another button: neither clicks.
  ui.PointerMove(0, {500, 200});
  ui.PointerUp(0, {500, 200});
  engine.Step(1.0f / 60);
  EXPECT_FALSE(a->pressed);
  EXPECT_TRUE(clicks->log.empty());
  // A press on the caption (a child without a button) clicks the button above it.
  Element(engine, &a->Object(), "Caption", {50, 50}, {40, 40})->AddComponent<Image>();
  Tap({200, 200});
  // Not interactable: no click, no pressed look.
  a->SetInteractable(false);
  ui.PointerDown(0, {200, 200});
  engine.Step(1.0f / 60);
  EXPECT_FALSE(a->pressed);
  ui.PointerUp(0, {200, 200});
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"A"}));
}

TEST_F(UiFixture, APressedHandlerKeepsTheFingerAndGetsDragsOnlyWhenItMoves) {
  GameObject* padObject = Element(engine, canvas, "Pad", {300, 300}, {200, 200});
  Pad* pad = padObject->AddComponent<Pad>();
  // A child image without a handler passes the press up to the pad.
  Element(engine, padObject, "Knob", {100, 100}, {50, 50})->AddComponent<Image>();

  ui.PointerDown(3, {300, 300});
  ui.PointerMove(3, {300, 300});  // no movement: no drag
  ui.PointerMove(3, {330, 300});
  ui.PointerMove(3, {900, 300});  // far outside the pad: still its finger
  ui.PointerMove(4, {900, 300});  // a finger that is not down
  ui.PointerUp(3, {900, 300});
  engine.Step(1.0f / 60);
  EXPECT_EQ(pad->log, (std::vector<std::string>{"down 300", "drag 30", "drag 570", "up 900"}));
  EXPECT_FALSE(ui.IsFingerDown(3));
}

TEST_F(UiFixture, AHandlerThatDestroysItsObjectLeavesTheFingerHarmless) {
  Pad* pad = Element(engine, canvas, "Pad", {300, 300}, {200, 200})->AddComponent<Pad>();
  pad->destroyOnDown = true;
  ui.PointerDown(0, {300, 300});
  engine.Step(1.0f / 60);  // the pad is destroyed at the end of this frame
  ui.PointerMove(0, {320, 300});
  ui.PointerUp(0, {320, 300});
  engine.Step(1.0f / 60);
  EXPECT_EQ(engine.FindByPath("Canvas/Pad"), nullptr);
  EXPECT_FALSE(ui.IsFingerDown(0));
}

TEST_F(UiFixture, ATapFocusesATextFieldAndTypedTextGoesThere) {
  GameObject* nameObject = Element(engine, canvas, "Name", {300, 300}, {300, 60});
  nameObject->AddComponent<Image>();
  InputField* name = nameObject->AddComponent<InputField>("Your name", 5);
  EXPECT_FALSE(ui.TypeText("x"));  // nothing focused yet

  Tap({300, 300});
  EXPECT_TRUE(name->IsFocused());
  EXPECT_TRUE(ui.TypeText("Wölfin"));  // keeps what fits: 5 characters, not 5 bytes
  EXPECT_EQ(name->GetText(), "Wölfi");
  EXPECT_TRUE(ui.Backspace());
  EXPECT_EQ(name->GetText(), "Wölf");

  Tap({900, 600});  // on nothing: the focus goes
  EXPECT_FALSE(name->IsFocused());
  EXPECT_FALSE(ui.TypeText("y"));
  EXPECT_EQ(name->GetText(), "Wölf");
}

TEST_F(UiFixture, CoveringCentreNamesWhatLiesOverAnElement) {
  Button* b = MakeButton(canvas, "Play", {300, 300});
  EXPECT_TRUE(ui.IsReachable(b->Object()));
  GameObject* panel = Element(engine, canvas, "Popup", {300, 300}, {400, 400});
  panel->AddComponent<Image>();
  EXPECT_EQ(ui.CoveringCentre(b->Object()).object, panel);
  EXPECT_FALSE(ui.IsReachable(b->Object()));
  panel->SetActive(false);
  EXPECT_TRUE(ui.IsReachable(b->Object()));
}

TEST_F(UiFixture, AShortcutNamesTheFirstShownReachableInteractableControlWithTheKey) {
  Button* pause = MakeButton(canvas, "Pause", {100, 600});
  pause->shortcut = "Escape";
  pause->tapOnFocusLoss = true;
  // The dialog's resume control, later in the scene and shown with its dialog.
  GameObject* dialog = Element(engine, canvas, "Dialog", {640, 360}, {1280, 720});
  dialog->AddComponent<Image>();
  Button* resume = MakeButton(dialog, "Resume", {640, 360});
  resume->shortcut = "Escape";
  Button* pick = MakeButton(canvas, "Pick", {1100, 100});
  pick->shortcut = "E";
  MakeButton(canvas, "Plain", {600, 100});

  dialog->SetActive(false);
  EXPECT_EQ(ui.ShortcutControl("Escape"), pause);
  EXPECT_EQ(ui.ShortcutControl("E"), pick);
  EXPECT_EQ(ui.FocusLossControl(), pause);
  EXPECT_EQ(ui.ShortcutControl("Space"), nullptr);
  EXPECT_EQ(ui.ShortcutControl(""), nullptr);  // a control without a shortcut answers to no key

  // The dialog covers the pause control: Escape now stands for resume, and focus loss for none.
  dialog->SetActive(true);
  EXPECT_EQ(ui.ShortcutControl("Escape"), resume);
  EXPECT_EQ(ui.FocusLossControl(), nullptr);

  // Hidden or not interactable: passed over.
  dialog->SetActive(false);
  pick->SetInteractable(false);
  EXPECT_EQ(ui.ShortcutControl("E"), nullptr);
  pick->SetInteractable(true);
  pick->Object().SetActive(false);
  EXPECT_EQ(ui.ShortcutControl("E"), nullptr);
  pick->Object().SetActive(true);

  // What the front end does with it: a tap at its centre clicks it.
  Tap(ui.ShortcutControl("E")->Object().GetComponent<RectTransform>()->CanvasRect().Center());
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Pick"}));
}

TEST_F(UiFixture, AnEventTriggerFiresItsCallbacksAndCanBeRemovedByThem) {
  GameObject* o = Element(engine, canvas, "Stick", {300, 300}, {200, 200});
  o->AddComponent<Image>();
  auto* trigger = o->AddComponent<EventTrigger>();
  trigger->Add(EventTriggerType::PointerDown, Binding::To(clicks, &Clicks::Hit, std::string("down")));
  trigger->Add(EventTriggerType::PointerUp, Binding::To(clicks, &Clicks::Hit, std::string("up")));
  Tap({300, 300});
  engine.DestroyComponent(trigger);
  Tap({300, 300});
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"down", "up"}));
}

}  // namespace
}  // namespace fh

namespace fh {
namespace {

// The key focus: it goes only where a press would land on a control it may rest on, shows from
// the first step, presses through the pointer path, hands itself on when its control is covered,
// and hides for a pointer.
TEST_F(UiFixture, TheKeyFocusRestsOnlyOnShownReachableControlsAndMovesOnWhenOneIsCovered) {
  Button* play = MakeButton(canvas, "Play", {300, 500});
  Button* shop = MakeButton(canvas, "Shop", {300, 350});
  Button* off = MakeButton(canvas, "Off", {600, 500});
  off->SetInteractable(false);
  Button* hud = MakeButton(canvas, "Hud", {900, 500});
  hud->keyFocus = false;
  Button* hidden = MakeButton(canvas, "Hidden", {300, 200});
  hidden->Object().SetActive(false);
  GameObject* dialog = Element(engine, canvas, "Dialog", {640, 360}, {1280, 720});
  dialog->AddComponent<Image>();
  Button* ok = MakeButton(dialog, "Ok", {640, 300});
  dialog->SetActive(false);

  EXPECT_EQ(ui.FocusableControls(), (std::vector<GameObject*>{&play->Object(), &shop->Object()}));
  EXPECT_EQ(ui.FocusedControl(), nullptr);
  EXPECT_FALSE(ui.PressFocused());  // nothing shown: nothing pressed

  ASSERT_TRUE(ui.MoveFocus(FocusStep::Down));  // the first step only shows where it is
  EXPECT_EQ(ui.FocusedControl(), &play->Object());
  ui.MoveFocus(FocusStep::Down);
  EXPECT_EQ(ui.FocusedControl(), &shop->Object());
  ui.MoveFocus(FocusStep::Right);  // nothing that way it may rest on
  EXPECT_EQ(ui.FocusedControl(), &shop->Object());
  ui.MoveFocus(FocusStep::Next);  // round the reading order
  EXPECT_EQ(ui.FocusedControl(), &play->Object());

  ASSERT_TRUE(ui.PressFocused());
  engine.Step(1.0f / 60);
  EXPECT_EQ(clicks->log, (std::vector<std::string>{"Play"}));

  // A dialog over the screen takes the focus to its own control in the next frame.
  dialog->SetActive(true);
  engine.Step(1.0f / 60);
  EXPECT_EQ(ui.FocusedControl(), &ok->Object());

  ui.HideFocus();  // a finger or the mouse
  EXPECT_EQ(ui.FocusedControl(), nullptr);
  EXPECT_FALSE(ui.PressFocused());
}

}  // namespace
}  // namespace fh
