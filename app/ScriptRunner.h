#pragma once
// Runs a text script of player steps against a running game, headless. One step per line ("\n"
// or "\r\n"; a UTF-8 byte-order mark at the start is skipped); '#' starts a comment. Steps:
//   wait SECONDS                     run the game for that many seconds (frames of 1/60 s)
//   tap TARGET                       a finger down and up at the centre of the target's rectangle,
//                                    through the pointer path: a hidden or covered control fails
//   drag TARGET DX DY SECONDS        a finger down on the target, moved by (DX, DY) canvas units
//                                    over that time, then held; `release` lifts it
//   approach TARGET WITHIN SECONDS   the wolf steered with the stick (a finger, as a player does)
//                                    until it stands WITHIN world units of the target; fails
//                                    when it is not there in time or the stick is covered
//   key NAME down|up                 a key pressed or released (names: platform/KeyNames.h)
//   type TARGET TEXT                 tap a text field, then type TEXT (the rest of the line)
//   expect text TARGET "TEXT"        the label's text exactly
//   expect match TARGET PATTERN      a regular expression (ScriptPattern.h) matching the whole label text
//   expect active TARGET true|false  active in the scene
//   expect sound TARGET playing|stopped
//                                    the target's sound source is heard (switched on and playing)
//   expect marked TARGET true|false  the target shows on the minimap (a MinimapMarker of its own, shown)
//   expect faded TARGET true|false   the target's visual has given way to the view all the way
//                                    (MeshVisual::seeThrough 1), or is wholly solid again (0)
//   expect store KEY VALUE           as `store get` prints it; floats within a relative 1e-5
//   clock +SECONDS                   moves the device's local clock on
//   clock -SECONDS                   sets it back (the player correcting or cheating the clock)
//   log                              prints the debug log so far
// TARGET: see ScriptTarget.h. SECONDS of wait, drag and clock are at most kMaxStepSeconds.
//
// A line that is not a valid step (unknown, misspelt, out of range) stops the script as invalid;
// a valid step that does not hold against the game stops it as failed.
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
  // One day of game (or of the device clock) per step: longer is a mistake, and a day of frames
  // still counts in an int.
  static constexpr double kMaxStepSeconds = 86400.0;

  // `step` runs one frame of the game (the session advances its clocks there).
  ScriptRunner(Engine& engine, ManualLocalClock* clock, std::function<void()> step, std::ostream& out,
               float frameSeconds = kFixedFrameSeconds);

  // Runs every line; stops at the first failure. True when every expectation held. A stream
  // that cannot be read to its end is a failure too (invalid).
  bool Run(std::istream& script);
  // One line (without its newline). False, with error() set, when the step failed.
  bool RunLine(const std::string& line);
  const std::string& error() const { return error_; }
  // Whether the last failure was the script's own fault (a line that is not a valid step, or a
  // script that could not be read) rather than a step that did not hold.
  bool invalid() const { return invalid_; }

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
  bool Invalid(std::string message);
  void Frames(int count);
  bool CentreOf(const std::vector<std::string>& target, Vec2& centre, bool mustBeReachable);

  Engine& engine_;
  ManualLocalClock* clock_;
  std::function<void()> step_;
  std::ostream& out_;
  float frameSeconds_;
  LogCapture log_;
  std::string error_;
  bool invalid_ = false;
  bool dragging_ = false;
  Vec2 dragPoint_{0.0f};
};

// The text after the first `words` words of `line` (for steps whose last argument may hold
// blanks: type, expect match).
std::string RestOfLine(const std::string& line, std::size_t words);

}  // namespace fh
