#include "app/GameFrontEnd.h"

#include "app/ServiceSet.h"
#include "content/ShotScenes.h"
#include "kinds/StoreKeys.h"

namespace fh {

FrontEndOptions GameFrontEndOptions(const SessionOptions& options, GameSession& session) {
  FrontEndOptions front;
  front.saveFolder = options.run.save.Path().parent_path();
  front.ads = &session.Services().Advertising();
  front.shots = &GameShots();
  front.masterVolume = [&session] { return SoundSwitchVolume(session); };
  return front;
}

float SoundSwitchVolume(GameSession& session) { return session.Store().Get(keys::kSound) == 1 ? 0.0f : 1.0f; }

}  // namespace fh
