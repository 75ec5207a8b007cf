/*
 * Hands the build's version macro to callers as a string view.
 */
#include "app/AppIdentity.h"

#ifndef FERNHOLLOW_VERSION
#error "FERNHOLLOW_VERSION comes from the CMake project (root CMakeLists.txt)"
#endif

namespace fh {

std::string_view AppVersion() { return FERNHOLLOW_VERSION; }

}  // namespace fh
