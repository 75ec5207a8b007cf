#include "services/AdManager.h"

#include <string>

#include "platform/CloudSdk.h"
#include "platform/Engine.h"
#include "platform/Log.h"

namespace fh {

void AdManager::FirstRun() {
  CloudSdk* sdk = GetEngine().Services().Get<CloudSdk>();
  if (!sdk) return;
  // Captures the SDK only (it outlives its continuations), never this behaviour or the engine.
  sdk->CheckAndFixDependencies([sdk](CloudDependencyStatus status) {
    if (status == CloudDependencyStatus::Available) {
      sdk->SetUpDefaultApp();
    } else {
      Log("Could not resolve all cloud SDK dependencies: " + std::string(ToString(status)));
    }
  });
}

}  // namespace fh
