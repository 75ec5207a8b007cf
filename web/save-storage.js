// The save folder /save lives in IndexedDB (IDBFS). Before main runs, the folder is mounted and
// filled from the browser's storage; fhFlushSave() copies it back after a frame's commit wrote
// it. One copy runs at a time; one asked for meanwhile follows it.
//
// A copy the browser refuses (storage full, a failing disk) shows the game's red strip through
// fh_save_copy_problem and is tried again every kSaveRetryMs until one lands, which clears it.
// A tab that has handed the game to another (page-start.js: fhPage.ownsSave false) copies nothing.
// Once the player has made progress (a copy after the first), the page asks the browser to keep
// its storage (navigator.storage.persist), so that it is not cleared to make room.
var fhSaveFlushing = false;
var fhSaveFlushAgain = false;
var fhSaveWritesNow = 0;  // one-write copies not yet complete
var fhSaveRetry = null;
var fhSaveProblem = '';
var kSaveRetryMs = 2000;

function fhOwnsSave() {
  return typeof fhPage === 'undefined' || fhPage.ownsSave !== false;
}

function fhSaveCopied(err) {
  var problem = err ? 'the browser storage refused it (' + (err.name || err) + ')' : '';
  if (err) console.log('save: could not copy the save to the browser storage: ' + err);
  if (problem !== fhSaveProblem) {
    fhSaveProblem = problem;
    if (typeof Module['_fh_save_copy_problem'] === 'function') Module.ccall('fh_save_copy_problem', null, ['string'], [problem]);
  }
  if (err && !fhSaveRetry) {
    fhSaveRetry = setTimeout(function () {
      fhSaveRetry = null;
      fhFlushSave();
    }, kSaveRetryMs);
  }
  if (!err && (Module['saveFlushes'] || 0) >= 2 && !Module['persistAsked'] && navigator.storage && navigator.storage.persist) {
    Module['persistAsked'] = true;
    navigator.storage.persist().then(function (granted) {
      Module['storagePersisted'] = granted;
      console.log('save: the browser ' + (granted ? 'keeps' : 'may clear') + ' the saved progress');
    });
  }
}

function fhFlushSave() {
  if (!fhOwnsSave()) return;
  if (fhSaveFlushing) {
    fhSaveFlushAgain = true;
    return;
  }
  fhSaveFlushing = true;
  FS.syncfs(false, function (err) {
    fhSaveFlushing = false;
    Module['saveFlushes'] = (Module['saveFlushes'] || 0) + 1;
    fhSaveCopied(err);
    if (fhSaveFlushAgain) {
      fhSaveFlushAgain = false;
      fhFlushSave();
    }
  });
}

// Resolves once no copy is under way (a tab handing the game over waits for its last one).
function fhSaveIdle() {
  return new Promise(function (resolve) {
    (function poll() {
      if (!fhSaveFlushing && !fhSaveFlushAgain && fhSaveWritesNow === 0) resolve();
      else setTimeout(poll, 20);
    })();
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
  if (!fhOwnsSave()) return;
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
    fhSaveWritesNow++;
    transaction.oncomplete = function () {
      fhSaveWritesNow--;
      Module['saveFlushesNow'] = (Module['saveFlushesNow'] || 0) + 1;
    };
    transaction.onabort = function () {
      fhSaveWritesNow--;
      fhSaveCopied(transaction.error || 'aborted');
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
  var page = typeof fhPage !== 'undefined' ? fhPage : null;
  if (page) page.readingSave(true);
  FS.syncfs(true, function (err) {
    if (err) console.log('save: the browser storage could not be read (' + err + '); starting from a fresh save');
    if (!page) return removeRunDependency('fh-save');
    page.readingSave(false);
    page.beforeStart(function () { removeRunDependency('fh-save'); });
  });
});
Module['fhFlushSave'] = fhFlushSave;
