#pragma once
// A run of the game in a hidden window of a chosen size, on a fresh save in a folder of its own,
// without sound: what the window tests that play through the front end share.
//
//   test::HiddenWindowGame run("1");          // the hunt, 1280 x 720
//   if (!run.Ready()) GTEST_SKIP();
//   run.Frame();  // the front end's event pump, then one fixed step
#include <cstdlib>
#include <memory>
#include <string>

#include "app/FrameTime.h"
#include "app/GameSession.h"
#include "desktop/FrontEnd.h"
#include "desktop/Window.h"
#include "platform/Engine.h"
#include "../support/TempDir.h"

namespace fh::test {

inline bool HaveDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

class HiddenWindowGame {
 public:
  // `prepare` may set store keys before the session starts.
  template <class Prepare>
  HiddenWindowGame(const std::string& startScene, int width, int height, Prepare prepare) {
    WindowPrefs{width, height, false}.Save(dir_ / "window.txt");
    SessionOptions options;
    options.run.save.save = (dir_ / "save.db").string();
    options.run.seed = 3;
    options.clock = "2024-01-01 12:00";
    options.startScene = startScene;
    session_ = std::make_unique<GameSession>(options);
    prepare(session_->Store());
    if (!session_->Start()) return;
    FrontEndOptions frontOptions;
    frontOptions.saveFolder = dir_.Path();
    frontOptions.hidden = true;
    frontOptions.sound = false;
    frontEnd_ = std::make_unique<FrontEnd>(session_->GetEngine(), frontOptions);
  }
  explicit HiddenWindowGame(const std::string& startScene, int width = 1280, int height = 720)
      : HiddenWindowGame(startScene, width, height, [](ProgressStore&) {}) {}

  bool Ready() const { return frontEnd_ && frontEnd_->Ready(); }
  Engine& Game() { return session_->GetEngine(); }
  FrontEnd& Front() { return *frontEnd_; }
  // False once the window was closed.
  bool Frame() {
    const bool open = frontEnd_->PumpEvents();
    session_->Step(kFixedFrameSeconds);
    return open;
  }

 private:
  TempDir dir_;
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<FrontEnd> frontEnd_;
};

}  // namespace fh::test
