#include "web/BrowserHaptics.h"

#include <emscripten.h>

namespace fh {

void BrowserHaptics::Pulse(int milliseconds) {
  // EM_ASM names its argument $0 in the script.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
  EM_ASM({
    if (typeof fhVibrate === 'function') fhVibrate($0);
  }, milliseconds);
#pragma clang diagnostic pop
}

}  // namespace fh
