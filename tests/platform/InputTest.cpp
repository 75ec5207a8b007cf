// Device input: what "went down this frame" means, the key-built axes, the mouse's one-frame
// delta, and the text field's handling of odd typed text.
#include <gtest/gtest.h>

#include "platform/Behaviour.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

// Samples WentDown("E") in its tick and late tick, as behaviours do.
class KeyWatcher : public Behaviour {
  FH_BEHAVIOUR(KeyWatcher)
 public:
  static void Describe(ClassInfo<KeyWatcher>&) {}
  int ticksSeen = 0;
  int lateSeen = 0;

 protected:
  void Tick() override { ticksSeen += GetEngine().System<Input>().WentDown("E"); }
  void LateTick() override { lateSeen += GetEngine().System<Input>().WentDown("E"); }
};

struct InputFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  Input& in = engine.System<Input>();
  void Step() { engine.Step(1.0f / 60); }
};

TEST_F(InputFixture, AKeyWentDownForTheWholeFirstFrameAfterThePressOnly) {
  KeyWatcher* w = engine.CreateObject("W")->AddComponent<KeyWatcher>();
  Step();
  in.PressKey("E");
  EXPECT_FALSE(in.WentDown("E"));  // between frames it belongs to the next one
  Step();
  EXPECT_EQ(w->ticksSeen, 1);
  EXPECT_EQ(w->lateSeen, 1);
  in.PressKey("E");  // still held: a repeat is no new press
  Step();
  EXPECT_EQ(w->ticksSeen, 1);
  EXPECT_TRUE(in.IsKeyHeld("E"));
  in.ReleaseKey("E");
  in.PressKey("E");
  Step();
  EXPECT_EQ(w->ticksSeen, 2);
  EXPECT_FALSE(in.WentDown("e"));  // names are exact
}

TEST_F(InputFixture, AxesCombineKeysWithSetValuesAndTheMouseLastsOneFrame) {
  in.PressKey("D");
  in.PressKey("Up");
  in.PressKey("S");
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(in.Axis("Vertical"), 0.0f);  // up and down cancel
  in.SetAxis("Horizontal", 0.5f);
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 1.0f);  // clamped
  in.SetAxis("Horizontal", -0.25f);
  EXPECT_FLOAT_EQ(in.Axis("Horizontal"), 0.75f);
  in.SetAxis("Throttle", 0.3f);
  EXPECT_FLOAT_EQ(in.Axis("Throttle"), 0.3f);
  EXPECT_FLOAT_EQ(in.Axis("Unknown"), 0.0f);

  in.MoveMouse({10.0f, -20.0f});
  in.MoveMouse({10.0f, 0.0f});
  Step();
  EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 2.0f);
  EXPECT_FLOAT_EQ(in.Axis("Mouse Y"), -2.0f);
  Step();
  EXPECT_FLOAT_EQ(in.Axis("Mouse X"), 0.0f);
}

TEST_F(InputFixture, ATextFieldKeepsWholeCharactersAndDropsWhatCannotBeShown) {
  GameObject* o = engine.CreateObject("Field");
  InputField* f = o->AddComponent<InputField>("Name", 4);
  LogCapture log;
  EXPECT_TRUE(f->Type("a\n\x01" "b"));        // control characters dropped, logged
  EXPECT_TRUE(log.Contains("dropped"));
  EXPECT_FALSE(f->Type("\xff" "\xe2\x82"));    // a stray byte and a cut sequence: nothing fits
  EXPECT_EQ(f->GetText(), "ab");
  EXPECT_TRUE(f->Type("\xf0\x9f\x90\xba" "cd"));  // wolf emoji, then one more fits
  EXPECT_EQ(f->GetText(), "ab\xf0\x9f\x90\xba" "c");
  EXPECT_EQ(f->Length(), 4);
  EXPECT_FALSE(f->Type("z"));  // full
  EXPECT_TRUE(f->Backspace());
  EXPECT_TRUE(f->Backspace());  // the whole four-byte character goes
  EXPECT_EQ(f->GetText(), "ab");
  f->SetText("toolongname");
  EXPECT_EQ(f->GetText(), "tool");
  f->interactable = false;
  EXPECT_FALSE(f->Type("x"));
  EXPECT_FALSE(f->Backspace());
}

}  // namespace
}  // namespace fh
