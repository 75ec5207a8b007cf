/*
 * Builds the volume dialog as a tree of UI objects and wires it to one MixSettings component. The
 * buttons call that component with their bus number, and it gets pointers to the sliders, percent
 * labels and panel it works on. The component sits on a holder outside the panel, so hiding the
 * panel leaves its owner active.
 */
#include "scenes/MixPanel.h"

#include <array>
#include <string>

#include "platform/Slider.h"
#include "platform/SoundSource.h"
#include "progress/MixSettings.h"
#include "scenes/SceneKit.h"

namespace fh {

namespace {

using namespace kit;

// The rows, top to bottom.
struct Row {
  SoundBus bus;
  const char* caption;
};
// Row order is only the order on screen. Each bus needs an entry: a missing one would be
// zero-filled, and its null caption can't become a std::string.
constexpr std::array<Row, kSoundBusCount> kRows = {
    {{SoundBus::Music, "Music"}, {SoundBus::Ambience, "Ambience"}, {SoundBus::Effects, "Effects"}, {SoundBus::Voices, "Voices"}}};
// Every control is at least 96 units on its smaller side with 16 between (on a phone held
// sideways, over 48 points and 8 apart).
constexpr float kControl = 96.0f;
// One control plus the gap of 16. The four rows centre at 200, 88, -24 and -136, so the last ends
// at -184, above Close, whose top is at -210.
constexpr float kRowPitch = 112.0f;
constexpr float kFirstRow = 200.0f;  // the first row's centre above the dialog's
constexpr float kSliderWidth = 280.0f;

}  // namespace

MixSettings* BuildMixPanel(Engine& e, GameObject* canvas, Color background, Color box) {
  GameObject* holder = Ui(e, canvas, "Mix", RectTransform::Stretch());
  auto* mix = holder->AddComponent<MixSettings>();
  GameObject* panel = Panel(e, holder, "MixPanel", background);
  GameObject* dialog = Panel(e, panel, "Box", box, Centre({0, 0}, {920, 660}));
  Label(e, dialog, "Title", At({0.5f, 1.0f}, {0, -42}, {600, 56}), "Volume", 40.0f, kGold)->bold = true;
  // Sized before the loop because the rows write by bus number, not by row position; reordering
  // kRows therefore keeps each slider with its bus.
  mix->Sliders.assign(kSoundBusCount, nullptr);
  mix->Percents.assign(kSoundBusCount, nullptr);
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const int b = static_cast<int>(kRows[i].bus);
    const std::string name = kRows[i].caption;
    const float y = kFirstRow - kRowPitch * static_cast<float>(i);
    GameObject* row = Ui(e, dialog, name, Centre({0, y}, {900, kControl}));
    Label(e, row, "Caption", Centre({-345, 0}, {190, 60}), name, 28.0f, kWhite, TextAlign::Left);
    Button* quieter = MakeButton(e, row, "Quieter", Centre({-187, 0}, {kControl, kControl}), "-", kGrey, 40.0f);
    quieter->Bind(mix, &MixSettings::Quieter, b);
    GameObject* track = Ui(e, row, "Slider", Centre({20, 0}, {kSliderWidth, kControl}));
    auto* slider = track->AddComponent<Slider>();
    slider->fill = Bar(e, track, "Level", Centre({0, 0}, {kSliderWidth, 30}), kGold);
    Button* louder = MakeButton(e, row, "Louder", Centre({226, 0}, {kControl, kControl}), "+", kGrey, 40.0f);
    louder->Bind(mix, &MixSettings::Louder, b);
    mix->Sliders[static_cast<std::size_t>(b)] = slider;
    mix->Percents[static_cast<std::size_t>(b)] =
        Label(e, row, "Percent", Centre({350, 0}, {110, 60}), "100%", 28.0f, kWhite, TextAlign::Right);
  }
  Button* close = MakeButton(e, dialog, "CloseBtn", At({0.5f, 0.0f}, {0, 72}, {260, kControl}), "Close");
  close->Bind(mix, &MixSettings::Close);
  close->shortcut = "Escape";
  mix->Panel = panel;
  panel->SetActive(false);
  return mix;
}

}  // namespace fh
