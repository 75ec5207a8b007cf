/*
 * Keeps each bus's stored percent, slider and label in step. Open carries the stored values to the
 * sliders; buttons and drags go the other way, both ending in Write. seenMoves_ holds the move
 * count last dealt with for each slider, which is how LateTick recognises a drag that still has to
 * be stored.
 */
#include "progress/MixSettings.h"

#include <cmath>
#include <string>

#include "kinds/StoreKeys.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ProgressStore.h"
#include "platform/SceneRefs.h"
#include "platform/Slider.h"
#include "platform/SoundSource.h"
#include "platform/Text.h"

namespace fh {

namespace {
// The smaller count wins, so neither the slider list nor the range of buses is overrun when they
// differ.
int BusCount(const std::vector<Slider*>& sliders) { return std::min<int>(static_cast<int>(sliders.size()), kSoundBusCount); }
}  // namespace

void MixSettings::Describe(ClassInfo<MixSettings>& c) {
  FH_HANDLERS(c, MixSettings, Open, Close, Quieter, Louder);
  FH_FIELDS(c, MixSettings, Panel, Sliders, Percents);
}

void MixSettings::Open() {
  seenMoves_.assign(Sliders.size(), 0);
  for (int b = 0; b < BusCount(Sliders); ++b) {
    const int percent = keys::ClampedVolume(GetEngine().Store().Get(keys::BusVolume(static_cast<SoundBus>(b))));
    if (Sliders[static_cast<std::size_t>(b)]) {
      Sliders[static_cast<std::size_t>(b)]->SetValue(static_cast<float>(percent) / 100.0f);
      // Taken after SetValue, so filling the sliders from the store is not mistaken for a player's
      // change.
      seenMoves_[static_cast<std::size_t>(b)] = Sliders[static_cast<std::size_t>(b)]->Moves();
    }
    Show(b, percent);
  }
  refs::SetActive(Panel, true);
}

void MixSettings::Close() { refs::SetActive(Panel, false); }

void MixSettings::Quieter(int bus) {
  if (bus < 0 || bus >= BusCount(Sliders) || !Sliders[static_cast<std::size_t>(bus)]) return;
  Sliders[static_cast<std::size_t>(bus)]->Step(-kStepPercent / 100.0f);
  Write(bus);
}

void MixSettings::Louder(int bus) {
  if (bus < 0 || bus >= BusCount(Sliders) || !Sliders[static_cast<std::size_t>(bus)]) return;
  Sliders[static_cast<std::size_t>(bus)]->Step(kStepPercent / 100.0f);
  Write(bus);
}

void MixSettings::LateTick() {
  // Keeps the indexing below in range when Open has not yet sized the counts.
  if (seenMoves_.size() != Sliders.size()) seenMoves_.assign(Sliders.size(), 0);
  for (int b = 0; b < BusCount(Sliders); ++b) {
    const Slider* s = Sliders[static_cast<std::size_t>(b)];
    if (s && s->Moves() != seenMoves_[static_cast<std::size_t>(b)]) Write(b);
  }
}

// Uses the slider unchecked: callers must rule out a bad index or a null slider first.
void MixSettings::Write(int bus) {
  Slider* s = Sliders[static_cast<std::size_t>(bus)];
  seenMoves_[static_cast<std::size_t>(bus)] = s->Moves();
  // Rounded because a float a hair under 0.7 would otherwise be cut to 69.
  const int percent = static_cast<int>(std::lround(s->Value() * 100.0f));
  GetEngine().Store().Set(keys::BusVolume(static_cast<SoundBus>(bus)), percent);
  Show(bus, percent);
}

void MixSettings::Show(int bus, int percent) {
  if (bus < static_cast<int>(Percents.size())) refs::SetLabel(Percents[static_cast<std::size_t>(bus)], std::to_string(percent) + "%");
}

}  // namespace fh
