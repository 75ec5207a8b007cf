/*
 * Hands the flush to the page's fhFlushSave, or does nothing where that function is not defined.
 */
#include "web/BrowserSaveStorage.h"

#include <emscripten.h>

namespace fh {

void BrowserSaveStorage::Flush() {
  EM_ASM({
    if (typeof fhFlushSave === 'function') fhFlushSave();
  });
}

}  // namespace fh
