/*
 * Turns the words of a target into one game object, or into a reason why there is none. A caller
 * first asks TargetWordCount how many words belong to the target, then hands just those to
 * FindTarget, which picks the lookup by the first word. The two must agree on what marks a `bound`
 * target. Nothing is remembered between calls, so each lookup reflects the scene as it is at that
 * moment. Field and bound lookups prefer shown objects but fall back to hidden ones, so callers
 * must check visibility themselves.
 */
#include "app/ScriptTarget.h"

#include <algorithm>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {
namespace {

// Behaviours of a class by name: those on shown objects first.
std::vector<Behaviour*> BehavioursNamed(Engine& engine, std::string_view cls) {
  // Two lists keep the engine's order within each group, and joining them puts a shown behaviour
  // at the front, which is the one FieldTarget reads.
  std::vector<Behaviour*> shown, hidden;
  for (Behaviour* b : engine.Behaviours()) {
    if (!b || b->IsDestroyed() || b->ClassName() != cls) continue;
    (b->Object().ActiveInHierarchy() ? shown : hidden).push_back(b);
  }
  shown.insert(shown.end(), hidden.begin(), hidden.end());
  return shown;
}

// `spec` comes without its '@'. LevelSelectionScript.locks[9] is cut at the first dot into class
// and field, then at the bracket into `locks` and index 9.
TargetLookup FieldTarget(Engine& engine, std::string_view spec) {
  // @Class.Field or @Class.Field[i]
  const std::size_t dot = spec.find('.');
  if (dot == std::string_view::npos) return {nullptr, "a field target reads @Class.Field"};
  const std::string cls(spec.substr(0, dot));
  std::string field(spec.substr(dot + 1));
  // -1 stands for no index given, in which case the first entry is taken.
  int index = -1;
  if (const std::size_t br = field.find('['); br != std::string::npos) {
    const std::size_t end = field.find(']', br);
    if (end == std::string::npos) return {nullptr, "unclosed [ in '" + std::string(spec) + "'"};
    // stoi throws both for text that does not start with a number and for one too large for an
    // int; either becomes an ordinary lookup error.
    try {
      index = std::stoi(field.substr(br + 1, end - br - 1));
    } catch (...) {
      return {nullptr, "the index in '" + std::string(spec) + "' is not a number"};
    }
    field = field.substr(0, br);
  }
  const auto behaviours = BehavioursNamed(engine, cls);
  if (behaviours.empty()) return {nullptr, "no " + cls + " in the scene"};
  // Only the first behaviour is asked. If its field refers to nothing, the lookup fails even when
  // another of the same class has an object there.
  const FieldInfo* info = behaviours.front()->Info().FindField(field);
  if (!info) return {nullptr, cls + " has no field '" + field + "'"};
  const FieldValue v = info->read(*behaviours.front());
  if (!v.isReference) return {nullptr, cls + "." + field + " is a value (" + v.text + "), not an object"};
  if (index < 0) {
    if (v.objects.empty() || !v.objects.front()) return {nullptr, cls + "." + field + " references nothing"};
    return {v.objects.front(), ""};
  }
  // Entries count from 0, so the message adds one: [9] on a list of 9 says it has 9 entries, not
  // 10.
  if (index >= static_cast<int>(v.objects.size()))
    return {nullptr, cls + "." + field + " has " + std::to_string(v.objects.size()) + " entries, not " +
                         std::to_string(index + 1)};
  if (!v.objects[static_cast<std::size_t>(index)])
    return {nullptr, cls + "." + field + "[" + std::to_string(index) + "] references nothing"};
  return {v.objects[static_cast<std::size_t>(index)], ""};
}

TargetLookup BoundTarget(Engine& engine, const std::vector<std::string>& words) {
  if (words.size() < 2) return {nullptr, "a bound target reads: bound Class.Handler [ARG]"};
  const std::string& wanted = words[1];
  const std::string arg = words.size() > 2 ? words[2] : std::string();
  // Remembers the first hidden match, to be used only if the whole walk finds no shown one.
  GameObject* hidden = nullptr;
  // Every control whose click calls the handler with that argument; a shown one wins.
  std::vector<GameObject*> stack(engine.Roots().begin(), engine.Roots().end());
  std::vector<GameObject*> order;
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    order.push_back(o);
    // Children are pushed in reverse because the stack hands back the last one first. A parent
    // with children B and C is thus visited as parent, B with all below it, then C.
    for (auto it = o->Children().rbegin(); it != o->Children().rend(); ++it) stack.push_back(*it);
  }
  for (GameObject* o : order) {
    auto* button = o->GetComponent<Button>();
    if (!button) continue;
    for (const Binding& b : button->onClick) {
      if (!b.target) continue;
      const std::string name = std::string(b.target->ClassName()) + "." + b.handler;
      if (name != wanted) continue;
      const bool hasArg = !std::holds_alternative<std::monostate>(b.arg);
      // Both sides must have an argument or both must lack one. A target without an argument does
      // not match a binding that passes 3, and with one the described text must be equal.
      if (hasArg != !arg.empty() || (hasArg && DescribeArg(b.arg) != arg)) continue;
      if (o->ActiveInHierarchy()) return {o, ""};
      if (!hidden) hidden = o;
    }
  }
  if (hidden) return {hidden, ""};
  return {nullptr, "no control is bound to " + wanted + (arg.empty() ? "" : " " + arg)};
}

}  // namespace

std::string JoinWords(const std::vector<std::string>& words) {
  std::string s;
  for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
  return s;
}

// For `bound`, what remains after the trailing words is held between 2 and 3: six words with three
// trailing give 3, five give 2. The size test prevents an unsigned subtraction from wrapping
// round. The result can exceed the number of words present, so callers must compare before they
// index.
std::size_t TargetWordCount(const std::vector<std::string>& words, std::size_t trailing) {
  if (words.empty()) return 0;
  if (words[0] != "bound") return 1;
  const std::size_t available = words.size() > trailing ? words.size() - trailing : 0;
  return std::clamp<std::size_t>(available, 2, 3);
}

TargetLookup FindTarget(Engine& engine, const std::vector<std::string>& words) {
  if (words.empty()) return {nullptr, "no target given"};
  if (words[0] == "bound") return BoundTarget(engine, words);
  // A lone '@' has no field to name and is looked up as a path instead.
  if (words[0].size() > 1 && words[0][0] == '@') return FieldTarget(engine, std::string_view(words[0]).substr(1));
  GameObject* o = engine.FindByPath(words[0]);
  if (!o) return {nullptr, "no object at '" + words[0] + "'"};
  return {o, ""};
}

}  // namespace fh
