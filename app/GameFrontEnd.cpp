#include "app/GameFrontEnd.h"

#include "app/ServiceSet.h"
#include "content/ShotScenes.h"

namespace fh {

FrontEndOptions GameFrontEndOptions(const SessionOptions& options, GameSession& session) {
  FrontEndOptions front;
  front.saveFolder = options.run.save.Path().parent_path();
  front.ads = &session.Services().Advertising();
  front.shots = &GameShots();
  return front;
}

}  // namespace fh
