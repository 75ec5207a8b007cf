/*
 * Plays a script of player steps against the running game, line by line, and stops at the first
 * line that goes wrong. Run strips the line ending and hands the line to RunLine, which cuts off
 * the comment, splits the rest into words and picks a handler by the first word. Handlers that
 * touch the scene look their target up, act through the pointer path or the stick, and run frames
 * so that the next step meets a game that has reacted. Trouble travels back as false, with the
 * reason in error_. A drag can span steps: its finger stays down until a release or another drag.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "app/BotHands.h"
#include "app/ScriptPattern.h"
#include "app/ScriptTarget.h"
#include "hunt/AnimalController.h"
#include "hunt/SimpleJoystick.h"
#include "platform/OrbitCamera.h"
#include "app/StoreCommands.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/KeyNames.h"
#include "platform/LocalClock.h"
#include "platform/MeshVisual.h"
#include "platform/MinimapMarker.h"
#include "platform/ProgressStore.h"
#include "platform/RectTransform.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"
#include "platform/TextFormat.h"
#include "platform/UiEventSystem.h"

namespace fh {
namespace {
constexpr int kScriptFinger = 7;  // the script's dragging finger; taps use finger 0
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole text must be one finite number: "1e3" and "-2.5" pass, while "", "5s", "inf" and "nan"
// do not. strtod leaves end at the first character it could not use, which shows up leftovers. out
// is written even when the result is false.
bool ParseNumber(const std::string& s, double& out) {
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out);
}

std::string FormatSeconds(double seconds) { return std::to_string(static_cast<long long>(seconds)); }

// The label a target shows: its own Text, or the first one below it (a button's caption).
Text* LabelOf(GameObject& o) {
  if (auto* t = o.GetComponent<Text>()) return t;
  return o.GetComponentInChildren<Text>(true);
}
}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, ManualLocalClock* clock, std::function<void()> step, std::ostream& out,
                           float frameSeconds)
    : engine_(engine), clock_(clock), step_(std::move(step)), out_(out), frameSeconds_(frameSeconds) {}

// A quote groups only where a word begins; further in it is an ordinary character. The closing
// quote ends the word at once, so "ab"cd gives two words, ab and cd.
bool ScriptRunner::Split(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        // A backslash takes the next character as it is, so \" does not close the text. One at the
        // very end of the line has nothing to take and is kept as a plain character.
        if (line[i] == '\\' && i + 1 < line.size()) {
          w += line[i + 1];
          i += 2;
        } else if (line[i] == '"') {
          ++i;
          closed = true;
          break;
        } else {
          w += line[i++];
        }
      }
      if (!closed) {
        error = "a quoted text is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
    }
    words.push_back(std::move(w));
  }
  return true;
}

// Inner blanks, quotes and backslashes of the rest stay as typed; only blanks around it go. With
// too few words the result is empty.
std::string RestOfLine(const std::string& line, std::size_t words) {
  std::size_t i = 0;
  for (std::size_t n = 0; n < words; ++n) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  std::string rest = line.substr(i);
  while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
  return rest;
}

bool ScriptRunner::Run(std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (number == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    // getline splits at \n only, so a \r\n script leaves its \r here, where it would stick to the
    // last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!RunLine(line)) {
      out_ << "script: line " << number << ": " << line << "\nscript: " << error_ << '\n';
      return false;
    }
  }
  // getline gives up in the same way at the end and on a read error; bad() tells them apart, so a
  // script cut short does not count as passed.
  if (script.bad()) {
    Invalid("the script could not be read past line " + std::to_string(number));
    out_ << "script: " << error_ << '\n';
    return false;
  }
  return true;
}

bool ScriptRunner::Fail(std::string message) {
  error_ = std::move(message);
  invalid_ = false;
  return false;
}

bool ScriptRunner::Invalid(std::string message) {
  error_ = std::move(message);
  invalid_ = true;
  return false;
}

// A quit request ends the loop early, so a long wait does not keep a closing game running.
void ScriptRunner::Frames(int count) {
  for (int i = 0; i < count && !engine_.QuitRequested(); ++i) step_();
}

bool ScriptRunner::RunLine(const std::string& rawLine) {
  error_.clear();
  std::string line = rawLine;
  if (const std::size_t hash = line.find('#'); hash != std::string::npos) {
    // A '#' inside quotes belongs to the text.
    bool quoted = false;
    std::size_t cut = std::string::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
      // Skipping the character after a backslash keeps this scan in step with Split: in "a\"#b"
      // the escaped quote does not end the text, so the # stays.
      if (line[i] == '\\' && quoted) {
        ++i;
      } else if (line[i] == '"') {
        quoted = !quoted;
      } else if (line[i] == '#' && !quoted) {
        cut = i;
        break;
      }
    }
    (void)hash;
    if (cut != std::string::npos) line = line.substr(0, cut);
  }
  std::vector<std::string> words;
  std::string splitError;
  if (!Split(line, words, splitError)) return Invalid(splitError);
  if (words.empty()) return true;
  const std::string& verb = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());

  if (verb == "wait") {
    double seconds = 0;
    if (args.size() != 1 || !ParseNumber(args[0], seconds) || seconds < 0 || seconds > kMaxStepSeconds)
      return Invalid("wait takes a number of seconds from 0 to " + FormatSeconds(kMaxStepSeconds));
    // Rounds to the nearest frame: at 1/60 s a frame, 0.5 becomes 30 frames and 0.004 becomes
    // none.
    Frames(static_cast<int>(std::lround(seconds / frameSeconds_)));
    return true;
  }
  if (verb == "tap") return Tap(args);
  if (verb == "drag") return Drag(args);
  if (verb == "release") return Release();
  if (verb == "approach") return Approach(args);
  if (verb == "key") {
    if (args.size() != 2 || (args[1] != "down" && args[1] != "up")) return Invalid("key takes a key name and down or up");
    if (!IsKeyName(args[0]))
      return Invalid("'" + args[0] + "' is not a key name (" + std::string(kKeyNamesText) + ")");
    auto& input = engine_.System<Input>();
    if (args[1] == "down") {
      input.PressKey(args[0]);
    } else {
      input.ReleaseKey(args[0]);
    }
    Frames(1);
    return true;
  }
  if (verb == "type") return Type(args, line);
  if (verb == "expect") return Expect(args, line);
  if (verb == "clock") {
    double seconds = 0;
    // The sign is required. It is taken off before parsing and put back when the clock moves:
    // -3600 parses as 3600 and advances the clock by -3600. No frame runs here.
    if (args.size() != 1 || args[0].empty() || (args[0][0] != '+' && args[0][0] != '-') ||
        !ParseNumber(args[0].substr(1), seconds) || std::fabs(seconds) > kMaxStepSeconds)
      return Invalid("clock takes +SECONDS or -SECONDS, at most " + FormatSeconds(kMaxStepSeconds));
    if (!clock_) return Fail("this run has no settable clock");
    clock_->AdvanceSeconds(args[0][0] == '-' ? -seconds : seconds);
    return true;
  }
  if (verb == "log") {
    for (const std::string& l : log_.Lines()) out_ << l << '\n';
    return true;
  }
  return Invalid("unknown step '" + verb + "'");
}

// Turns a target into the canvas point where a finger goes. The checks run from no such object,
// through not a UI element and hidden, to covered, so the message names the first obstacle met.
// centre is set before the covering check.
bool ScriptRunner::CentreOf(const std::vector<std::string>& target, Vec2& centre, bool mustBeReachable) {
  const TargetLookup found = FindTarget(engine_, target);
  if (!found.object) return Fail(found.error);
  GameObject& o = *found.object;
  const std::string name = JoinWords(target);
  auto* rect = o.GetComponent<RectTransform>();
  if (!rect) return Fail(name + " (" + o.Path() + ") is not a UI element");
  if (!o.ActiveInHierarchy()) return Fail(name + " (" + o.Path() + ") is hidden");
  centre = rect->CanvasRect().Center();
  if (mustBeReachable) {
    auto& ui = engine_.System<UiEventSystem>();
    if (!ui.IsReachable(o)) {
      // An empty hit means that nothing takes a press there; otherwise hit.object is what lies in
      // the way, and the message names it.
      const HitResult hit = ui.CoveringCentre(o);
      if (!hit) return Fail(name + " (" + o.Path() + ") takes no press at its centre");
      return Fail(name + " (" + o.Path() + ") is covered by " + hit.object->Path());
    }
  }
  return true;
}

bool ScriptRunner::Tap(const std::vector<std::string>& target) {
  if (target.empty()) return Invalid("tap takes a target");
  Vec2 centre;
  if (!CentreOf(target, centre, true)) return false;
  engine_.System<UiEventSystem>().Tap(centre);
  Frames(1);
  return true;
}

bool ScriptRunner::Drag(const std::vector<std::string>& words) {
  // Asks how long the target is when three words must follow it: drag Canvas/Pad 60 0 0.5 has a
  // one-word target, while a bound target with its argument takes three words.
  const std::size_t n = TargetWordCount(words, 3);
  if (n == 0 || words.size() != n + 3) return Invalid("drag takes a target, DX, DY and SECONDS");
  const std::vector<std::string> target(words.begin(), words.begin() + static_cast<long>(n));
  double dx = 0, dy = 0, seconds = 0;
  if (!ParseNumber(words[n], dx) || !ParseNumber(words[n + 1], dy) || !ParseNumber(words[n + 2], seconds) ||
      seconds < 0 || seconds > kMaxStepSeconds)
    return Invalid("drag takes numbers for DX, DY and SECONDS (SECONDS from 0 to " + FormatSeconds(kMaxStepSeconds) + ")");
  Vec2 start;
  if (!CentreOf(target, start, true)) return false;
  if (dragging_) Release();
  auto& ui = engine_.System<UiEventSystem>();
  ui.PointerDown(kScriptFinger, start);
  dragging_ = true;
  dragPoint_ = start;
  // At least one frame, so a drag of 0 seconds still moves the finger and t is not divided by
  // zero.
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
  for (int i = 1; i <= frames; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    // Measured from the start each time, so rounding does not add up and the last frame, with t at
    // 1, lands on the full offset. With DX 60 over 30 frames the finger moves 2 units a frame.
    dragPoint_ = start + Vec2{static_cast<float>(dx), static_cast<float>(dy)} * t;
    ui.PointerMove(kScriptFinger, dragPoint_);
    Frames(1);
  }
  // The finger is still down here; dragPoint_ keeps its place, because Release lifts it at that
  // point.
  return true;
}

bool ScriptRunner::Approach(const std::vector<std::string>& words) {
  const std::size_t n = TargetWordCount(words, 2);
  if (n == 0 || words.size() != n + 2) return Fail("approach takes a target, WITHIN and SECONDS");
  const std::vector<std::string> target(words.begin(), words.begin() + static_cast<long>(n));
  double within = 0, seconds = 0;
  if (!ParseNumber(words[n], within) || !ParseNumber(words[n + 1], seconds) || within < 0 || seconds < 0)
    return Fail("approach takes numbers for WITHIN and SECONDS");
  auto* wolf = engine_.FindObjectOfType<AnimalController>();
  if (!wolf || !wolf->MoveStick) return Fail("approach needs the wolf's controller and its stick in the scene");
  BotHands hands(engine_);
  const int frames = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds_)));
  float distance = 0.0f;
  // One more turn than there are frames: the last only measures, so arriving during the final
  // frame still counts.
  for (int i = 0; i <= frames; ++i) {
    const TargetLookup found = FindTarget(engine_, target);
    if (!found.object) {
      hands.ReleaseStick();
      return Fail(found.error);
    }
    const Vec3 to = found.object->Position() - wolf->Object().Position();
    const Vec3 flat{to.x, 0.0f, to.z};
    distance = glm::length(flat);
    // This also guards the division below: WITHIN is not negative, so a distance of 0 leaves the
    // loop here.
    if (distance <= within) break;
    if (i == frames) break;
    // The stick's push turned back by the camera's heading, as a player aims it.
    const float heading = wolf->OrbitCam ? wolf->OrbitCam->HorizontalAxis() : 0.0f;
    const Vec3 local = AngleAxis(-heading, kUp) * (flat / distance);
    // Full push beyond 4 units and half push from there in, which lowers the risk of overshooting
    // the target.
    if (!hands.Steer(*wolf->MoveStick, Vec2{local.x, local.z} * (distance > 4.0f ? 1.0f : 0.5f))) {
      hands.ReleaseStick();
      return Fail("approach: the stick cannot be touched (" + hands.WhyNotTappable(wolf->MoveStick->Object()) + ")");
    }
    Frames(1);
    hands.AfterFrame();
  }
  // The stick is let go on arrival and on timeout alike, and one more frame lets the game take
  // that in. distance keeps its value from the loop, so drifting during this frame does not change
  // the verdict.
  hands.ReleaseStick();
  Frames(1);
  if (distance <= within) return true;
  return Fail("approach: " + JoinWords(target) + " is still " + std::to_string(distance) + " away after " + words[n + 1] +
              " s");
}

bool ScriptRunner::Release() {
  if (!dragging_) return Fail("release without a drag");
  engine_.System<UiEventSystem>().PointerUp(kScriptFinger, dragPoint_);
  dragging_ = false;
  Frames(1);
  return true;
}

bool ScriptRunner::Type(const std::vector<std::string>& words, const std::string& line) {
  if (words.empty()) return Invalid("type takes a target and a text");
  const std::size_t n = TargetWordCount(words, 1);
  const std::vector<std::string> target(words.begin(), words.begin() + static_cast<long>(std::min(n, words.size())));
  std::string text = RestOfLine(line, 1 + n);
  // Quotes around the text are dropped only when it is one quoted word: "a" "b" also starts and
  // ends with a quote, but splits in two and is typed as written. The size check keeps a lone
  // quote from passing as a pair.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::vector<std::string> quoted;
    std::string err;
    if (Split(text, quoted, err) && quoted.size() == 1) text = quoted[0];
  }
  // The tap is what should put the focus in the field, so the focus check has to come after it.
  if (!Tap(target)) return false;
  auto& ui = engine_.System<UiEventSystem>();
  if (!ui.FocusedField()) return Fail(JoinWords(target) + " is not a text field");
  ui.TypeText(text);
  Frames(1);
  return true;
}

bool ScriptRunner::Expect(const std::vector<std::string>& words, const std::string& line) {
  if (words.empty()) return Invalid("expect takes text, match, active, sound or store");
  const std::string& kind = words[0];
  const std::vector<std::string> rest(words.begin() + 1, words.end());
  if (kind == "store") {
    if (rest.size() != 2) return Invalid("expect store takes a key and a value");
    const StoreValue* v = engine_.Store().Find(rest[0]);
    if (!v) return Fail("expected store " + rest[0] + " = " + rest[1] + ", found no such key");
    const std::string found = FormatStoreValue(*v);
    if (v->type == StoreType::Float) {
      double want = 0;
      if (!ParseNumber(rest[1], want)) return Invalid("expected store " + rest[0] + " = " + rest[1] + " (not a number), found " + found);
      const double got = v->f;
      // The tolerance grows with the wanted value: 100 allows 0.001 either way. An exact
      // comparison would refuse 0.1, because a float holds it as about 0.1000000015 while want is
      // a double.
      if (std::fabs(got - want) <= 1e-5 * std::max(std::fabs(want), 1e-30) || got == want) return true;
      return Fail("expected store " + rest[0] + " = " + rest[1] + ", found " + found);
    }
    if (found != rest[1]) return Fail("expected store " + rest[0] + " = " + rest[1] + ", found " + found);
    return true;
  }
  // A misspelt kind is caught before the scene is searched, so it is reported as an invalid line
  // and not as a missing target.
  if (kind != "active" && kind != "text" && kind != "match" && kind != "sound" && kind != "marked" && kind != "faded")
    return Invalid("expect takes text, match, active, sound, marked, faded or store, not '" + kind + "'");
  if (rest.empty()) return Invalid("expect " + kind + " takes a target");
  const std::size_t n = TargetWordCount(rest, 1);
  if (rest.size() < n + 1) return Invalid("expect " + kind + " takes a target and a value");
  const std::vector<std::string> target(rest.begin(), rest.begin() + static_cast<long>(n));
  const std::string name = JoinWords(target);
  // A pattern is checked before its target is looked up: a bad one is the script's fault.
  std::optional<ScriptPattern> pattern;
  // Taken from the line and not from the words, because Split would lose the spacing and quotes of
  // the pattern. 2 + n skips expect, match and the target.
  const std::string patternText = kind == "match" ? RestOfLine(line, 2 + n) : std::string();
  if (kind == "match") {
    std::string why;
    pattern = ScriptPattern::Compile(patternText, why);
    if (!pattern) return Invalid("'" + patternText + "' is not a pattern this runner takes: " + why);
  }
  const TargetLookup found = FindTarget(engine_, target);
  if (!found.object) return Fail(found.error);
  GameObject& o = *found.object;
  if (kind == "active") {
    const std::string& want = rest[n];
    if (want != "true" && want != "false") return Invalid("expect active takes true or false");
    const bool got = o.ActiveInHierarchy();
    if (got == (want == "true")) return true;
    return Fail("expected " + name + " active " + want + ", found " + (got ? "true" : "false"));
  }
  if (kind == "marked" || kind == "faded") {
    const std::string& want = rest[n];
    if (rest.size() != n + 1 || (want != "true" && want != "false"))
      return Invalid("expect " + kind + " takes a target and true or false");
    // One shown marker is enough when the object has several; with no marker at all the answer
    // stays false.
    bool got = false;
    if (kind == "marked") {
      // On the minimap: a marker of its own that the map shows now.
      for (const MinimapMarker* m : o.GetComponents<MinimapMarker>()) got = got || m->IsShown();
    } else {
      // Given way to the view all the way (true), or wholly back (false); between the two is neither.
      const auto* visual = o.GetComponent<MeshVisual>();
      if (!visual) return Fail(name + " (" + o.Path() + ") has no visual");
      // A value of 0.5 fails whichever answer was wanted, so a script has to wait until the change
      // is over. The ends have some room: 0.995 counts as faded and 0.005 as solid.
      if (visual->seeThrough > 0.01f && visual->seeThrough < 0.99f)
        return Fail("expected " + name + " faded " + want + ", found it on its way (" + FormatFloat(visual->seeThrough) + ")");
      got = visual->seeThrough >= 0.99f;
    }
    if (got == (want == "true")) return true;
    return Fail("expected " + name + " " + kind + " " + want + ", found " + (got ? "true" : "false"));
  }
  if (kind == "sound") {
    const std::string& want = rest[n];
    if (rest.size() != n + 1 || (want != "playing" && want != "stopped"))
      return Invalid("expect sound takes a target and playing or stopped");
    const auto* sound = o.GetComponent<SoundSource>();
    if (!sound) return Fail(name + " (" + o.Path() + ") has no sound source");
    // Heard: switched on and playing (a switched-off source is silent whatever it was doing).
    const bool playing = sound->Enabled() && sound->IsPlaying();
    if (playing == (want == "playing")) return true;
    return Fail("expected " + name + " " + want + ", found " + (playing ? "playing" : "stopped"));
  }
  Text* label = LabelOf(o);
  if (!label) return Fail(name + " (" + o.Path() + ") has no text label");
  if (kind == "text") {
    if (rest.size() != n + 1) return Invalid("expect text takes a target and a \"TEXT\"");
    if (label->text == rest[n]) return true;
    return Fail("expected " + name + " to read \"" + rest[n] + "\", found \"" + label->text + "\"");
  }
  if (kind == "match") {
    if (pattern->Matches(label->text)) return true;
    return Fail("expected " + name + " to match /" + patternText + "/, found \"" + label->text + "\"");
  }
  return Invalid("expect takes text, match, active, sound, marked, faded or store, not '" + kind + "'");
}

}  // namespace fh
