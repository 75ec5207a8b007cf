#pragma once
// The running application's identity: the identifier stores and the system know it by (a
// package name, "com.fernhollow.game") and the version string of this build ("0.1.0"), as
// `fernhollow --version` prints them. app/ registers one in the run's ServiceRegistry; tests set
// their own.
#include <string>

namespace fh {

struct AppIdentity {
  std::string identifier;
  std::string version;
};

}  // namespace fh
