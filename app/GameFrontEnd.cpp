/*
 * Builds a window's front-end options from a session and turns the stored sound settings into
 * volumes, reading the store anew at each call so that a changed setting is heard without a
 * restart.
 */
#include "app/GameFrontEnd.h"

#include "app/ServiceSet.h"
#include "desktop/Audio.h"
#include "content/ShotScenes.h"
#include "kinds/StoreKeys.h"

namespace fh {

// The result keeps a pointer and two callbacks into `session`, so the session must outlive it.
FrontEndOptions GameFrontEndOptions(const SessionOptions& options, GameSession& session) {
  FrontEndOptions front;
  front.saveFolder = options.run.save.Path().parent_path();
  front.ads = &session.Services().Advertising();
  front.shots = &GameShots();
  front.masterVolume = [&session] { return SoundSwitchVolume(session); };
  front.busVolume = [&session](SoundBus bus) { return BusVolume(session, bus); };
  return front;
}

float SoundSwitchVolume(GameSession& session) { return session.Store().Get(keys::kSound) == 1 ? 0.0f : 1.0f; }

// Clamped as a percent before the division: a stored 50 gives 0.5.
float BusVolume(GameSession& session, SoundBus bus) {
  return static_cast<float>(keys::ClampedVolume(session.Store().Get(keys::BusVolume(bus)))) / 100.0f;
}

void ApplyVolumes(GameSession& session, Audio& audio) {
  audio.SetMasterVolume(SoundSwitchVolume(session));
  for (int b = 0; b < kSoundBusCount; ++b) audio.SetBusVolume(static_cast<SoundBus>(b), BusVolume(session, static_cast<SoundBus>(b)));
}

}  // namespace fh
