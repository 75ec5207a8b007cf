#pragma once
// The save folder of the web page: /save, an IndexedDB-backed folder (Emscripten's IDBFS). The
// page's script (web/save-storage.js) mounts it and reads it back from the browser before the
// program starts, so the save file opens as on the desktop. Writes land in memory; Flush copies
// the folder to IndexedDB in the background. A flush asked for while one runs is made when that
// one ends, so the last commit always reaches the browser.
//
// A page being hidden or closed may get no more turns of its event loop, which Flush needs (it
// first reads what the browser holds, then writes what changed). FlushNow hands every file of the
// folder to the browser in one write issued before it returns, which the browser completes even
// when the page goes away right after.
namespace fh {

inline constexpr const char* kBrowserSavePath = "/save/save.db";

class BrowserSaveStorage {
 public:
  // Starts copying the save folder to the browser's storage; returns at once.
  static void Flush();
  // Issues one write of the whole save folder now (see above); returns at once.
  static void FlushNow();
};

}  // namespace fh
