// The save folder /save lives in IndexedDB (IDBFS). Before main runs, the folder is mounted and
// filled from the browser's storage; fhFlushSave() copies it back after a frame's commit wrote
// it. One copy runs at a time; one asked for meanwhile follows it.
var fhSaveFlushing = false;
var fhSaveFlushAgain = false;

function fhFlushSave() {
  if (fhSaveFlushing) {
    fhSaveFlushAgain = true;
    return;
  }
  fhSaveFlushing = true;
  FS.syncfs(false, function (err) {
    fhSaveFlushing = false;
    if (err) console.log('save: could not copy the save to the browser storage: ' + err);
    Module['saveFlushes'] = (Module['saveFlushes'] || 0) + 1;
    if (fhSaveFlushAgain) {
      fhSaveFlushAgain = false;
      fhFlushSave();
    }
  });
}

// The copy for a page that is going away: FS.syncfs needs two turns of the event loop (it reads
// what the browser holds before it writes), which a closing page may not get. This one puts
// every file and folder of /save in one transaction issued before it returns, and asks the
// browser to commit it at once. A database's journal files that SQLite has removed are removed
// from the browser too, so a stale journal never comes back beside the file. Entries have the
// layout FS.syncfs writes, so the next ordinary copy finds them up to date.
var fhSaveJournalSuffixes = ['-journal', '-wal', '-shm'];

function fhFlushSaveNow() {
  var db = IDBFS.dbs['/save'];
  if (!db) {  // the folder was never read from the browser: the ordinary copy opens it
    fhFlushSave();
    return;
  }
  try {
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    IDBFS.getLocalSet(FS.lookupPath('/save').node.mount, function (err, local) {
      if (err) throw err;
      Object.keys(local.entries).sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (err, entry) {
          if (err) throw err;
          store.put(entry, path);
        });
        if (!/\.db$/.test(path)) return;
        fhSaveJournalSuffixes.forEach(function (suffix) {
          if (!local.entries[path + suffix]) store.delete(path + suffix);
        });
      });
    });
    transaction.oncomplete = function () {
      Module['saveFlushesNow'] = (Module['saveFlushesNow'] || 0) + 1;
    };
    transaction.onerror = function (e) {
      console.log('save: the browser storage refused the save: ' + transaction.error);
      e.preventDefault();
    };
    if (transaction.commit) transaction.commit();
  } catch (e) {
    console.log('save: could not hand the save to the browser storage: ' + e);
  }
}

// A hidden page may never be shown again (a phone ends background tabs; a closed tab gets no more
// frames): the game commits what waits for its commit and hands the save to the browser now.
// Closing a tab fires both events; the second finds nothing new to commit.
function fhPageHidden() {
  if (Module['calledRun'] && typeof Module['_fh_page_hidden'] === 'function') Module['_fh_page_hidden']();
}
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') fhPageHidden();
});
window.addEventListener('pagehide', fhPageHidden);

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('fh-save');
  FS.syncfs(true, function (err) {
    if (err) console.log('save: the browser storage could not be read (' + err + '); starting from a fresh save');
    removeRunDependency('fh-save');
  });
});
Module['fhFlushSave'] = fhFlushSave;
