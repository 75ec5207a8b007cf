/*
 * Answers the page's script with JSON about the running game: its overall state, one stored value,
 * or where a UI element stands. Nothing here changes the game; each query reads through the
 * pointers Attach stored, and has a fixed answer for a call that comes before it. Each answer
 * lives in a static string of its own function, so the script must copy the text before it calls
 * that function again.
 */
#include "web/TestHook.h"

#include <emscripten.h>

#include <functional>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptTarget.h"
#include "desktop/FrontEnd.h"
#include "desktop/UiLayout.h"
#include "hunt/AnimalController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/MinimapMarker.h"
#include "platform/Navigation.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "kinds/StoreKeys.h"

namespace fh {

namespace {
GameSession* g_session = nullptr;
FrontEnd* g_frontEnd = nullptr;

const char* SourceName(fh::Navigation::Source source) {
  switch (source) {
    case fh::Navigation::Source::Built: return "built";
    case fh::Navigation::Source::Memory: return "memory";
    case fh::Navigation::Source::Disk: return "disk";
    case fh::Navigation::Source::Shipped: return "shipped";
    case fh::Navigation::Source::None: break;
  }
  return "none";
}

// Floats in full in every answer, so one value reads the same in the state and in the store.
constexpr int kFloatDigits = 9;

// Quotes and backslashes are escaped, while control characters are dropped: a"b, a newline and c
// come out as "a\"bc". The cast to unsigned keeps the bytes of UTF-8 letters, which would count as
// negative, and so be dropped, where char is signed.
std::string JsonText(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}
}  // namespace

void TestHook::Attach(GameSession& session, FrontEnd& frontEnd) {
  g_session = &session;
  g_frontEnd = &frontEnd;
}

}  // namespace fh

extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_test_state() {
  static std::string text;
  if (!fh::g_session) return (text = "{}").c_str();
  fh::Engine& engine = fh::g_session->GetEngine();
  const fh::ProgressStore& store = fh::g_session->Store();
  std::ostringstream out;
  out.precision(fh::kFloatDigits);
  out << "{\"scene\":" << fh::JsonText(engine.ActiveSceneName())
      << ",\"distance2\":" << store.Get(fh::keys::kDistance2)
      << ",\"distance5\":" << store.Get(fh::keys::kDistance5) << ",\"commits\":" << store.Commits()
      << ",\"uncommitted\":" << (store.HasUncommitted() ? "true" : "false")
      << ",\"renderScale\":" << (fh::g_frontEnd ? fh::g_frontEnd->RenderScaleNow() : 0.0f);
  // The navigation and wolf keys are left out when the engine has no such system or object, so a
  // reader must check for them first.
  if (const auto* navigation = engine.FindSystem<fh::Navigation>())
    out << ",\"navigation\":\"" << fh::SourceName(navigation->MeshSource()) << "\"";
  if (auto* wolf = engine.FindObjectOfType<fh::AnimalController>()) {
    const fh::Vec3 p = wolf->Object().Position();
    out << ",\"wolf\":[" << p.x << "," << p.y << "," << p.z << "],\"heading\":" << wolf->HeadingDegrees();
  }
  out << ",\"marks\":[";
  // Empty until the first mark is written, so the list has no leading comma and an empty one stays
  // valid JSON.
  const char* comma = "";
  std::function<void(const fh::GameObject&)> walk = [&](const fh::GameObject& o) {
    // An inactive object ends the walk for its whole branch; a marker that is not shown skips only
    // itself, and the object's children are still visited.
    if (!o.ActiveInHierarchy()) return;
    for (const fh::MinimapMarker* mark : o.GetComponents<fh::MinimapMarker>()) {
      if (!mark->IsShown()) continue;
      const fh::Vec3 p = o.Position();
      // A mark's place is x and z only; the height is left out.
      out << comma << "{\"name\":" << fh::JsonText(o.Name()) << ",\"icon\":" << fh::JsonText(mark->icon) << ",\"at\":["
          << p.x << "," << p.z << "]}";
      comma = ",";
    }
    for (const fh::GameObject* child : o.Children()) walk(*child);
  };
  for (const fh::GameObject* root : engine.Roots()) walk(*root);
  out << "]}";
  return (text = out.str()).c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_test_store(const char* key) {
  static std::string text;
  // No session, a null key and a key the store lacks all give the same answer, null.
  const fh::StoreValue* v = fh::g_session && key ? fh::g_session->Store().Find(key) : nullptr;
  if (!v) return (text = "null").c_str();
  switch (v->type) {
    case fh::StoreType::Int: text = std::to_string(v->i); break;
    // std::to_string would cut a float to six decimals, turning 0.00000012 into 0.000000; nine
    // significant digits are enough to tell any two floats apart.
    case fh::StoreType::Float: {
      std::ostringstream out;
      out.precision(fh::kFloatDigits);
      out << v->f;
      text = out.str();
      break;
    }
    case fh::StoreType::String: text = fh::JsonText(v->s); break;
  }
  return text.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* fh_test_target(const char* words) {
  static std::string text;
  if (!fh::g_session || !fh::g_frontEnd) return (text = "{\"error\":\"the game has not started\"}").c_str();
  std::vector<std::string> list;
  // Words split at whitespace, so no single word can contain a space; null counts as no words.
  std::istringstream in(words ? words : "");
  for (std::string w; in >> w;) list.push_back(w);
  const fh::TargetLookup found = fh::FindTarget(fh::g_session->GetEngine(), list);
  const auto* rect = found.object ? found.object->GetComponent<fh::RectTransform>() : nullptr;
  // Two failures meet here: nothing was found, which passes on the lookup's own error, or the
  // object has no RectTransform, which is reported with its path.
  if (!rect) {
    const std::string why = found.object ? found.object->Path() + " is not a UI element" : found.error;
    return (text = "{\"error\":" + fh::JsonText(why) + "}").c_str();
  }
  const int w = fh::g_frontEnd->Width(), h = fh::g_frontEnd->Height();
  const fh::Rect box = fh::g_frontEnd->Mapping().ToWindowRect(rect->CanvasRect());
  const fh::Vec2 p = box.Center();
  std::ostringstream out;
  // x and y are the box's centre, not its corner, and all four numbers are fractions of the
  // window: a box 320 wide centred at 640 in a window 1280 wide gives x 0.5 and w 0.25. A hidden
  // element still gets its place, with shown false.
  out << "{\"x\":" << p.x / static_cast<float>(w) << ",\"y\":" << p.y / static_cast<float>(h)
      << ",\"w\":" << box.size.x / static_cast<float>(w) << ",\"h\":" << box.size.y / static_cast<float>(h)
      << ",\"shown\":" << (found.object->ActiveInHierarchy() ? "true" : "false");
  if (const auto* label = found.object->GetComponent<fh::Text>()) out << ",\"label\":" << fh::JsonText(label->text);
  if (const auto* field = found.object->GetComponent<fh::InputField>())
    out << ",\"text\":" << fh::JsonText(field->GetText()) << ",\"focused\":" << (field->IsFocused() ? "true" : "false");
  out << "}";
  return (text = out.str()).c_str();
}
