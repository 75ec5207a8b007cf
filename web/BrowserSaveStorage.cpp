/*
 * Passes each flush to the page's script, doing nothing where the script's function is not
 * defined.
 */
#include "web/BrowserSaveStorage.h"

#include <emscripten.h>

namespace fh {

void BrowserSaveStorage::Flush() {
  EM_ASM({
    if (typeof fhFlushSave === 'function') fhFlushSave();
  });
}

void BrowserSaveStorage::FlushNow() {
  EM_ASM({
    if (typeof fhFlushSaveNow === 'function') fhFlushSaveNow();
  });
}

}  // namespace fh
