#pragma once
// The save folder of the web page: /save, an IndexedDB-backed folder (Emscripten's IDBFS). The
// page's script (web/save-storage.js) mounts it and reads it back from the browser before the
// program starts, so the save file opens as on the desktop. Writes land in memory; Flush copies
// the folder to IndexedDB in the background. A flush asked for while one runs is made when that
// one ends, so the last commit always reaches the browser.
namespace fh {

inline constexpr const char* kBrowserSavePath = "/save/save.db";

class BrowserSaveStorage {
 public:
  // Starts copying the save folder to the browser's storage; returns at once.
  static void Flush();
};

}  // namespace fh
