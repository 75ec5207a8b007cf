#include "platform/SoundSource.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

void SoundSource::Play() {
  // A switched-off source or one on a hidden object is silent, as on a device.
  if (!Enabled() || !Object().ActiveInHierarchy()) return;
  playing_ = true;
  ++playCount_;
}

SoundSource::~SoundSource() {
  if (IsAttached()) GetEngine().Sounds().Remove(*this);
}

void SoundSource::Attached() { GetEngine().Sounds().Add(*this); }

void SoundSource::EnabledChanged() {
  if (!Enabled()) playing_ = false;
}

}  // namespace fh
