#include "desktop/InputMapper.h"

#include "desktop/AdOverlay.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/PointerEvents.h"
#include "platform/RectTransform.h"
#include "platform/RewardedVideoScreen.h"
#include "platform/UiEventSystem.h"

namespace fh {

namespace {
// The finger a key's tap uses: far above any real touch's number.
constexpr int kKeyFinger = 1000;
}  // namespace

std::string KeyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return "Up";
    case SDLK_DOWN: return "Down";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_SPACE: return "Space";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return "Shift";
    case SDLK_RETURN: return "Return";
    default: break;
  }
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, static_cast<char>('A' + (key - SDLK_a)));
  if (key >= SDLK_0 && key <= SDLK_9) return std::string(1, static_cast<char>('0' + (key - SDLK_0)));
  return "";
}

int InputMapper::FingerFor(SDL_FingerID id, bool create) {
  if (auto it = fingers_.find(id); it != fingers_.end()) return it->second;
  if (!create) return -2;
  // Touches get the smallest free number from 0 (the mouse is kMouseFinger).
  auto taken = [&](int k) {
    for (const auto& [sdl, f] : fingers_)
      if (f == k) return true;
    return false;
  };
  int n = 0;
  while (taken(n)) ++n;
  fingers_[id] = n;
  return n;
}

void InputMapper::Down(int finger, Vec2 p) {
  if (ads_ && AdOverlay::Press(*ads_, p, engine_.CanvasSize())) return;
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  if (cameraFinger_ == -2 && p.x > engine_.CanvasSize().x * 0.5f && !ui.Raycast(p)) cameraFinger_ = finger;
  ui.PointerDown(finger, p);
  down_[finger] = p;
}

void InputMapper::Move(int finger, Vec2 p) {
  auto it = down_.find(finger);
  if (it == down_.end()) return;
  if (finger == cameraFinger_) cameraDrag_ += p.x - it->second.x;
  it->second = p;
  engine_.System<UiEventSystem>().PointerMove(finger, p);
}

void InputMapper::Up(int finger, Vec2 p) {
  if (down_.erase(finger) == 0) return;
  if (finger == cameraFinger_) cameraFinger_ = -2;
  engine_.System<UiEventSystem>().PointerUp(finger, p);
}

void InputMapper::Handle(const SDL_Event& e, const CanvasMapping& mapping, Vec2 ppp) {
  Input& input = engine_.System<Input>();
  UiEventSystem& ui = engine_.System<UiEventSystem>();
  auto fromWindow = [&](float x, float y) { return mapping.ToCanvas({x * ppp.x, y * ppp.y}); };
  auto fromTouch = [&](float x, float y) { return mapping.ToCanvas({x * mapping.window.x, y * mapping.window.y}); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = true;
      Down(kMouseFinger, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      mouseDown_ = false;
      Up(kMouseFinger, fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      const Vec2 p = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      input.MoveMouse(Vec2(static_cast<float>(e.motion.xrel) * ppp.x, -static_cast<float>(e.motion.yrel) * ppp.y) /
                      mapping.scale);
      if (mouseDown_) Move(kMouseFinger, p);
      break;
    }
    case SDL_FINGERDOWN: Down(FingerFor(e.tfinger.fingerId, true), fromTouch(e.tfinger.x, e.tfinger.y)); break;
    case SDL_FINGERMOTION: {
      const int f = FingerFor(e.tfinger.fingerId, false);
      if (f != -2) Move(f, fromTouch(e.tfinger.x, e.tfinger.y));
      break;
    }
    case SDL_FINGERUP: {
      const int f = FingerFor(e.tfinger.fingerId, false);
      if (f == -2) break;
      Up(f, fromTouch(e.tfinger.x, e.tfinger.y));
      fingers_.erase(e.tfinger.fingerId);
      break;
    }
    case SDL_TEXTINPUT:
      ui.TypeText(e.text.text);
      break;
    case SDL_KEYDOWN: {
      if (e.key.keysym.sym == SDLK_BACKSPACE && ui.FocusedField()) {
        ui.Backspace();
        break;
      }
      // While a name is typed, letters belong to the field, not to the wolf.
      if (ui.FocusedField() && e.key.keysym.sym != SDLK_ESCAPE) break;
      if (e.key.repeat) break;
      const std::string name = KeyName(e.key.keysym.sym);
      if (name.empty()) break;
      input.PressKey(name);
      TapControl(ui.ShortcutControl(name));
      break;
    }
    case SDL_KEYUP: {
      const std::string name = KeyName(e.key.keysym.sym);
      if (!name.empty()) input.ReleaseKey(name);
      break;
    }
    default: break;
  }
  // The platform's text input (and its on-screen keyboard) runs while a field has the focus.
  const bool wantText = ui.FocusedField() != nullptr;
  if (wantText != typing_) {
    typing_ = wantText;
    if (wantText)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  }
}

void InputMapper::FocusLost() {
  for (const auto& [finger, point] : std::unordered_map<int, Vec2>(down_)) Up(finger, point);
  fingers_.clear();
  mouseDown_ = false;
  engine_.System<Input>().ReleaseAllKeys();
  TapControl(engine_.System<UiEventSystem>().FocusLossControl());
}

void InputMapper::BeginFrame() {
  engine_.System<Input>().SetAxis("Camera X", cameraDrag_ / 10.0f);
  cameraDrag_ = 0.0f;
}

bool InputMapper::TapControl(const Button* control) {
  if (!control) return false;
  engine_.System<UiEventSystem>().Tap(control->Object().GetComponent<RectTransform>()->CanvasRect().Center(), kKeyFinger);
  return true;
}

}  // namespace fh
