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
  // The settings' sound switch: "Sound" 1 is off.
  front.masterVolume = [&store = session.Store()] { return store.Get(keys::kSound) == 1 ? 0.0f : 1.0f; };
  return front;
}

}  // namespace fh
