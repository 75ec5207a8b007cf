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
