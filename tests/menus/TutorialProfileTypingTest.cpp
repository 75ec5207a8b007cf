// The tutorial's steps and skip, the profile's OK rule, and the text typer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/EnterNameAndFlagScript.h"
#include "menus/TextTyper.h"
#include "menus/TutorialScript.h"
#include "platform/Button.h"
#include "platform/InputField.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"
#include "tests/menus/MenuTestKit.h"

namespace fh {
namespace {

using test::Advance;
using test::kDt;

// ---- Tutorial ---------------------------------------------------------------------------

struct TutorialFixture : ::testing::Test {
  ProgressStore store;
  Engine engine{store, 1};
  TutorialScript* tutorial = nullptr;
  int builds = 0;

  // The scene builder runs again on a reload, so it counts its runs in builds and points tutorial
  // at the new component each time. Buttons, hands and texts share the step index, and the objects
  // begin hidden, so whatever a test finds shown was switched on by the script.
  void SetUp() override {
    engine.AddScene("MainMenu", [this](Engine& e) {
      ++builds;
      tutorial = e.CreateObject("Tutorial")->AddComponent<TutorialScript>();
      for (int i = 0; i < 3; ++i) {
        for (auto* list : {&tutorial->Btns, &tutorial->Hands}) {
          GameObject* o = e.CreateObject("Step" + std::to_string(i));
          o->SetActive(false);
          list->push_back(o);
        }
        tutorial->DisplayObjectives.push_back("text " + std::to_string(i));
      }
      tutorial->Displaytext = e.CreateObject("Displaytext")->AddComponent<Text>("text 0");
      tutorial->Loading = e.CreateObject("Loading");
      tutorial->Loading->SetActive(false);
    });
    engine.StartScene(0);
    engine.Step(kDt);
  }
};

// Buttons accumulate while only the current step's hand is shown: after one OK the flags read
// true, true, false against false, true, false.
TEST_F(TutorialFixture, OkWalksTheStepsAndTheLastOkFinishesWithAReload) {
  EXPECT_EQ(test::ShownFlags(tutorial->Btns), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(test::ShownFlags(tutorial->Hands), (std::vector<bool>{true, false, false}));
  tutorial->OkbtnClicked();
  EXPECT_EQ(test::ShownFlags(tutorial->Btns), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(test::ShownFlags(tutorial->Hands), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(tutorial->Displaytext->GetText(), "text 1");
  tutorial->OkbtnClicked();
  EXPECT_EQ(test::ShownFlags(tutorial->Btns), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(test::ShownFlags(tutorial->Hands), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(tutorial->Displaytext->GetText(), "text 2");
  // The fallback -1 comes back, so reaching the last step has stored nothing yet; it takes one
  // more OK.
  EXPECT_EQ(store.GetInt("Tutorial", -1), -1);

  tutorial->OkbtnClicked();
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  EXPECT_TRUE(tutorial->Loading->ActiveSelf());
  // 4.8 s is 288 frames of 1/60 s. This runs 287 of them, and the single step after it must be the
  // one that reloads, which pins the delay to the frame.
  Advance(engine, 4.8f - kDt);
  EXPECT_EQ(builds, 1);
  engine.Step(kDt);
  EXPECT_EQ(builds, 2) << "the scene reloads 4.8 s after the finish";
}

TEST_F(TutorialFixture, SkipFinishesAtOnceWithoutAnotherStep) {
  tutorial->skipbtnclicked();
  EXPECT_EQ(test::ShownFlags(tutorial->Btns), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
  EXPECT_TRUE(tutorial->Loading->ActiveSelf());
  Advance(engine, 4.8f);
  EXPECT_EQ(builds, 2);
}

// ---- Profile entry ------------------------------------------------------------------------

struct ProfileFixture : ::testing::Test {
  ProgressStore store;
  // Held by pointer so that a test can fill the store first and only then create the engine in
  // Open.
  std::unique_ptr<Engine> engine;
  EnterNameAndFlagScript* profile = nullptr;
  InputField* field = nullptr;
  Button* ok = nullptr;

  void Open() {
    engine = std::make_unique<Engine>(store, 1);
    engine->AddScene("MainMenu", [this](Engine& e) {
      profile = e.CreateObject("Profile")->AddComponent<EnterNameAndFlagScript>();
      for (int i = 0; i < 4; ++i) {
        GameObject* marker = e.CreateObject("Flag" + std::to_string(i));
        marker->SetActive(false);
        profile->Flags.push_back(marker);
      }
      GameObject* f = e.CreateObject("NameField");
      field = f->AddComponent<InputField>();
      profile->InputField = f;
      GameObject* b = e.CreateObject("OKBtn");
      ok = b->AddComponent<Button>();
      profile->OKBtn = b;
    });
    engine->StartScene(0);
    engine->Step(kDt);
  }
  // Steps one frame before reading the button, because a change a test has just made is expected
  // to show there by the next frame, not within the call that made it.
  bool OkEnabledNextFrame() {
    engine->Step(kDt);
    return ok->interactable;
  }
};

TEST_F(ProfileFixture, OkNeedsAFlagPickedThisRunAndANonEmptyName) {
  Open();
  field->SetText("Ash");
  EXPECT_FALSE(OkEnabledNextFrame()) << "a name but no flag";
  profile->EnterNamesFlags(2);
  EXPECT_TRUE(OkEnabledNextFrame());
  field->SetText("");
  EXPECT_FALSE(OkEnabledNextFrame()) << "the name cleared again";
  field->SetText(" ");
  EXPECT_TRUE(OkEnabledNextFrame()) << "one blank is a name";

  // The second pick replaces the first: marker 2 goes dark as marker 3 lights up, and 3 is what OK
  // stores.
  profile->EnterNamesFlags(3);
  EXPECT_EQ(test::ShownFlags(profile->Flags), (std::vector<bool>{false, false, false, true}));
  profile->OkBtnClicked();
  EXPECT_EQ(store.GetInt("Flag"), 3);
  EXPECT_EQ(store.GetString("Name"), " ") << "stored as typed";
  EXPECT_EQ(store.GetInt("Tutorial"), 1);
}

TEST_F(ProfileFixture, AStoredFlagIsRememberedButMustBePickedAgain) {
  // Must come before Open, so that the script finds the value when it starts.
  store.SetInt("Flag", 3);
  Open();
  field->SetText("Ash");
  EXPECT_EQ(profile->FlagNo(), 3);
  EXPECT_FALSE(OkEnabledNextFrame());
}

// ---- Text typer ---------------------------------------------------------------------------

struct TyperFixture : ::testing::Test {
  ProgressStore store;
  std::unique_ptr<Engine> engine;
  TextTyper* typer = nullptr;
  Text* label = nullptr;
  GameObject* okButton = nullptr;

  void Open(const std::string& scene, const std::string& text) {
    engine = std::make_unique<Engine>(store, 1);
    // The text is captured by value because the engine keeps the builder after Open has returned
    // and its parameter is gone. No frame is stepped here, so a test can look at the label before
    // typing begins.
    engine->AddScene(scene, [this, text](Engine& e) {
      GameObject* o = e.CreateObject("Typer");
      label = o->AddComponent<Text>(text);
      typer = o->AddComponent<TextTyper>();
      typer->letterPause = 0.1f;
      okButton = e.CreateObject("OkButton");
      okButton->SetActive(false);
      typer->okbutton = okButton;
    });
    engine->StartScene(0);
  }
};

// At 0.1 s a letter is due every 6 frames, so a, b and c appear on frames 1, 7 and 13. OK appears
// on frame 301, which is 5 s after the first letter and 4.8 s after the last.
TEST_F(TyperFixture, TypesOneLetterEveryPauseAndShowsOkAfter5sOutsideTheMenu) {
  Open("Gameplay", "abc");
  EXPECT_EQ(label->GetText(), "abc") << "typing starts on a frame after the activation";
  engine->Step(kDt);
  EXPECT_EQ(label->GetText(), "a") << "emptied, then the first letter at once";
  Advance(*engine, 0.1f);
  EXPECT_EQ(label->GetText(), "ab");
  Advance(*engine, 0.1f);
  EXPECT_EQ(label->GetText(), "abc");
  Advance(*engine, 4.8f - kDt);
  EXPECT_FALSE(okButton->ActiveSelf());
  engine->Step(kDt);
  EXPECT_TRUE(okButton->ActiveSelf());
}

TEST_F(TyperFixture, ShownAgainMidTypingTypesWhatWasTypedSoFar) {
  Open("Gameplay", "hello");
  engine->Step(kDt);
  Advance(*engine, 0.1f);
  ASSERT_EQ(label->GetText(), "he");
  typer->Object().SetActive(false);
  typer->Object().SetActive(true);
  engine->Step(kDt);
  // 60 frames would be time enough for the three missing letters at 6 frames each, so a label that
  // stays at "he" shows that the restart took its text from the label.
  Advance(*engine, 1.0f);
  EXPECT_EQ(label->GetText(), "he");
}

TEST_F(TyperFixture, KeepsWholeCharactersAndOffersNoOkInTheMenuScene) {
  // In UTF-8 the first character takes two bytes and the second three, so typing byte by byte
  // would show a broken character in between.
  Open("MainMenu", "é€");
  engine->Step(kDt);
  EXPECT_EQ(label->GetText(), "é");
  Advance(*engine, 0.1f);
  EXPECT_EQ(label->GetText(), "é€");
  // Twice the 5 s after which the button appears in the Gameplay scene.
  Advance(*engine, 10.0f);
  EXPECT_FALSE(okButton->ActiveSelf());
}

}  // namespace
}  // namespace fh
