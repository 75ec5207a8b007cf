#pragma once
// Shared by the menu tests: stepping game time and pressing controls the way a player does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/UiEventSystem.h"

namespace fh::test {

inline constexpr float kDt = 1.0f / 60.0f;

// Steps whole frames of kDt covering `seconds` of game time.
inline void Advance(Engine& engine, float seconds) {
  const int frames = static_cast<int>(std::lround(seconds / kDt));
  for (int i = 0; i < frames; ++i) engine.Step(kDt);
}

inline GameObject* Find(Engine& engine, const std::string& path) {
  GameObject* o = engine.FindByPath(path);
  EXPECT_NE(o, nullptr) << "no object at " << path;
  return o;
}

// Taps the centre of the object's rectangle through the pointer path and runs the frame.
// Fails the test when something else would take the press.
inline void Tap(Engine& engine, const std::string& path) {
  GameObject* o = Find(engine, path);
  if (!o) return;
  auto& ui = engine.System<UiEventSystem>();
  ASSERT_TRUE(o->ActiveInHierarchy()) << path << " is hidden";
  ASSERT_TRUE(ui.IsReachable(*o)) << path << " is covered";
  ui.Tap(o->GetComponent<RectTransform>()->CanvasRect().Center());
  engine.Step(kDt);
}

// The own active flag of each object, in order.
inline std::vector<bool> ShownFlags(const std::vector<GameObject*>& objects) {
  std::vector<bool> out;
  for (GameObject* o : objects) out.push_back(o->ActiveSelf());
  return out;
}

inline bool Reachable(Engine& engine, const std::string& path) {
  GameObject* o = Find(engine, path);
  return o && o->ActiveInHierarchy() && engine.System<UiEventSystem>().IsReachable(*o);
}

}  // namespace fh::test
