// A hint that only names a key follows what the player last used, as the front end tells it: a
// finger on a touch screen blanks it (a phone has no Escape), keys and the mouse name the key
// again, a pad names its button; a hint that is a sentence keeps its words for a finger.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "desktop/InputMapper.h"
#include "desktop/UiLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/KeyHint.h"
#include "platform/ProgressStore.h"
#include "platform/Text.h"

namespace fh {
namespace {

class KeyHintInputTest : public ::testing::Test {
 protected:
  ProgressStore store;
  Engine engine{store, 1};
  const CanvasMapping mapping = CanvasMapping::ForWindow(1280, 720);
  std::unique_ptr<InputMapper> input;
  Text* pauseKey = nullptr;
  Text* sentence = nullptr;

  void SetUp() override {
    engine.AddScene("hud", [this](Engine& e) {
      auto hint = [&e](const char* name, const char* words, bool keysOnly) {
        GameObject* o = e.CreateObject(name);
        Text* text = o->AddComponent<Text>("");
        auto* h = o->AddComponent<KeyHint>();
        h->Template = words;
        h->KeysOnly = keysOnly;
        return text;
      };
      pauseKey = hint("PauseKey", "{pause}", true);
      sentence = hint("Hint", "Tap Bite, or press {bite}, to bite what is ahead.", false);
    });
    input = std::make_unique<InputMapper>(engine, nullptr);
    engine.Services().Set<ControlSettings>(&input->Controls());
    engine.StartScene(0);
    Step();
  }
  void TearDown() override { engine.Services().Set<ControlSettings>(nullptr); }
  void Step() {
    input->BeginFrame();
    engine.Step(1.0f / 60.0f);
  }
  void Send(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
      e.tfinger.fingerId = 7;
      e.tfinger.x = e.tfinger.y = 0.5f;
    } else if (type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP) {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = 640;
      e.button.y = 360;
    } else {
      e.key.keysym.sym = SDLK_w;
    }
    input->Handle(e, mapping, {1.0f, 1.0f});
    Step();
  }
};

TEST_F(KeyHintInputTest, AFingerBlanksTheKeysNameAndKeysOrTheMouseBringItBack) {
  EXPECT_EQ(pauseKey->text, "Escape") << "before any input: a computer's keys";
  Send(SDL_FINGERDOWN);
  Send(SDL_FINGERUP);
  EXPECT_EQ(pauseKey->text, "");
  EXPECT_EQ(sentence->text, "Tap Bite, or press Space, to bite what is ahead.");
  Send(SDL_KEYDOWN);
  Send(SDL_KEYUP);
  EXPECT_EQ(pauseKey->text, "Escape");
  Send(SDL_FINGERDOWN);
  Send(SDL_FINGERUP);
  EXPECT_EQ(pauseKey->text, "");
  Send(SDL_MOUSEBUTTONDOWN);
  Send(SDL_MOUSEBUTTONUP);
  EXPECT_EQ(pauseKey->text, "Escape") << "a mouse is a computer's";
}

}  // namespace
}  // namespace fh
