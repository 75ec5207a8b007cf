/*
 * Prints a header line for the scene, then walks the engine's roots and writes a line for each
 * object with its components after it. A component's form is chosen by trying dynamic_casts in
 * turn; a Behaviour lists its fields through the readers in its Info(), with long values cut
 * short.
 */
#include "app/SceneInspector.h"

#include <string>

#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/SoundSource.h"
#include "platform/TextFormat.h"
#include "platform/Text.h"

namespace fh {
namespace {

constexpr std::size_t kMaxValueText = 120;

// Escapes quotes, backslashes and newlines, so a label with a line break still fits its object's
// one line.
std::string Quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// The limit counts bytes and leaves out the three dots: 120 bytes pass whole, 121 become 123.
std::string Shorten(std::string s) {
  if (s.size() > kMaxValueText) s = s.substr(0, kMaxValueText) + "...";
  return s;
}

std::string DescribeFields(const Behaviour& b) {
  std::string s;
  for (const FieldInfo& f : b.Info().Fields()) {
    const FieldValue v = f.read(b);
    std::string value;
    if (v.isReference) {
      // One reference is written bare and any other number in brackets, so an empty list shows as
      // [] and a list holding one object looks the same as a plain reference.
      if (v.objects.size() == 1) {
        value = v.objects[0] ? v.objects[0]->Path() : "null";
      } else {
        value = "[";
        for (std::size_t i = 0; i < v.objects.size(); ++i)
          value += (i ? ", " : "") + (v.objects[i] ? v.objects[i]->Path() : std::string("null"));
        value += "]";
      }
    } else {
      value = v.text;
    }
    s += (s.empty() ? "" : " ") + f.name + "=" + Shorten(value);
  }
  return s;
}

void Describe(const GameObject& o, std::ostream& out) {
  out << o.Path() << "  [" << (o.ActiveInHierarchy() ? "active" : "hidden") << "]  tag=" << o.Tag();
  for (const auto& c : o.Components()) {
    // A destroyed component can still be in the list, so it is passed over.
    if (c->IsDestroyed()) continue;
    out << "  | ";
    // The first cast that fits decides. Behaviour comes after the specific types because it would
    // otherwise take any of them that derives from it.
    if (auto* t = dynamic_cast<const Text*>(c.get())) {
      out << "Text " << Quoted(t->text);
    } else if (auto* img = dynamic_cast<const Image*>(c.get())) {
      out << "Image fill=" << FormatFloat(img->FillAmount());
    } else if (auto* btn = dynamic_cast<const Button*>(c.get())) {
      out << "Button " << (btn->IsInteractable() ? "enabled" : "disabled");
      for (const Binding& b : btn->onClick) out << " -> bound " << b.Describe();
    } else if (auto* field = dynamic_cast<const InputField*>(c.get())) {
      out << "InputField " << Quoted(field->GetText());
    } else if (auto* sound = dynamic_cast<const SoundSource*>(c.get())) {
      // Its switch and whether it is heard: a source switched on may still be stopped.
      out << "SoundSource " << Quoted(sound->clip) << (sound->Enabled() ? " on " : " off ")
          << (sound->IsPlaying() ? "playing" : "stopped");
    } else if (auto* b = dynamic_cast<const Behaviour*>(c.get())) {
      out << b->ClassName() << (b->Enabled() ? "" : " (off)") << " {" << DescribeFields(*b) << "}";
    } else {
      out << c->TypeName() << (c->Enabled() ? "" : " (off)");
    }
  }
  out << '\n';
  // Children follow their parent's line, and are visited when the parent is hidden too.
  for (const GameObject* child : o.Children()) Describe(*child, out);
}

}  // namespace

void InspectScene(const Engine& engine, std::ostream& out) {
  out << "scene " << engine.ActiveSceneIndex() << " \"" << engine.ActiveSceneName() << "\"  game time "
      << FormatFloat(static_cast<float>(engine.GameTime())) << " s\n";
  for (const GameObject* root : engine.Roots()) Describe(*root, out);
}

}  // namespace fh
