#pragma once
// Runs a text script of player steps against a running game, headless. One step per line; '#'
// starts a comment. Steps:
//   wait SECONDS                     run the game for that many seconds (frames of 1/60 s)
//   tap TARGET                       a finger down and up at the centre of the target's rectangle,
//                                    through the pointer path: a hidden or covered control fails
//   drag TARGET DX DY SECONDS        a finger down on the target, moved by (DX, DY) canvas units
//                                    over that time, then held; `release` lifts it
//   approach TARGET WITHIN SECONDS   the wolf steered with the stick (a finger, as a player does)
//                                    until it stands WITHIN world units of the target; fails
//                                    when it is not there in time or the stick is covered
//   key NAME down|up                 a key pressed or released
//   type TARGET TEXT                 tap a text field, then type TEXT (the rest of the line)
//   expect text TARGET "TEXT"        the label's text exactly
//   expect match TARGET REGEX        an ECMAScript regex matching the whole label text
//   expect active TARGET true|false  active in the scene
//   expect store KEY VALUE           as `store get` prints it; floats within a relative 1e-5
//   clock +SECONDS                   moves the device's local clock on
//   log                              prints the debug log so far
// TARGET: see ScriptTarget.h.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "app/FrameTime.h"
#include "platform/Math.h"

namespace fh {

class Engine;
class ManualLocalClock;

class ScriptRunner {
 public:
  // `step` runs one frame of the game (the session advances its clocks there).
  ScriptRunner(Engine& engine, ManualLocalClock* clock, std::function<void()> step, std::ostream& out,
               float frameSeconds = kFixedFrameSeconds);

  // Runs every line; stops at the first failure. True when every expectation held.
  bool Run(std::istream& script);
  // One line (without its newline). False, with error() set, when the step failed.
  bool RunLine(const std::string& line);
  const std::string& error() const { return error_; }

  // Splits a line into words: blanks separate, "double quotes" group (with \" and \\ inside).
  static bool Split(const std::string& line, std::vector<std::string>& words, std::string& error);

 private:
  bool Tap(const std::vector<std::string>& target);
  bool Drag(const std::vector<std::string>& words);
  bool Release();
  bool Approach(const std::vector<std::string>& words);
  bool Expect(const std::vector<std::string>& words, const std::string& line);
  bool Type(const std::vector<std::string>& words, const std::string& line);
  bool Fail(std::string message);
  void Frames(int count);
  bool CentreOf(const std::vector<std::string>& target, Vec2& centre, bool mustBeReachable);

  Engine& engine_;
  ManualLocalClock* clock_;
  std::function<void()> step_;
  std::ostream& out_;
  float frameSeconds_;
  LogCapture log_;
  std::string error_;
  bool dragging_ = false;
  Vec2 dragPoint_{0.0f};
};

// The text after the first `words` words of `line` (for steps whose last argument may hold
// blanks: type, expect match).
std::string RestOfLine(const std::string& line, std::size_t words);

}  // namespace fh
