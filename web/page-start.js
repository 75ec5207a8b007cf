// The page's start, up to the game's first frame:
//   1. a version the service worker has waiting is taken now, before anything runs (a notice says so)
//   2. one tab owns the save at a time (a Web Lock): a second tab says the game is open elsewhere
//      and offers to play here; taking over asks the owner to hand its save over and waits for it
//   3. the game's script is loaded: one bar for the whole download (the wasm, compiled while it
//      streams, and the data file), in percent of the bytes the build counted (fhPage.downloadBytes);
//      then a caption for each wait that follows (the save read from the browser, the start)
//   4. once the game runs, the service worker is registered (sw.js precaches every file of the
//      page, so the next start plays offline)
// fhPage (index.html) is the page's one global: what the game's scripts and page-play.js share.
(function () {
  var canvas = document.getElementById('canvas');
  var statusLine = document.getElementById('status');
  var bar = document.getElementById('bar');
  var fill = document.getElementById('fill');
  var kLock = 'fernhollow-save';
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('fernhollow') : null;

  // The drawing buffer follows the canvas's size in device pixels (SDL keeps it so afterwards).
  function fitCanvas() {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(box.width * ratio);
    canvas.height = Math.round(box.height * ratio);
  }
  fitCanvas();
  // SDL refits its window on the page's resize events; the canvas's box also changes without one
  // (the safe area's insets, as a phone turns or shows its cut-out): that too is told as a resize.
  if (typeof ResizeObserver === 'function') {
    new ResizeObserver(function () {
      if (window.Module && window.Module.calledRun) window.dispatchEvent(new Event('resize'));
    }).observe(canvas);
  }

  fhPage.show = function (id, caption) {
    ['loading', 'elsewhere', 'closed'].forEach(function (other) { document.getElementById(other).hidden = other !== id; });
    if (caption && id === 'closed') document.getElementById('closed-text').textContent = caption;
  };
  fhPage.notice = function (text, seconds) {
    var notice = document.getElementById('notice');
    notice.textContent = text;
    notice.hidden = false;
    clearTimeout(fhPage.noticeTimer);
    fhPage.noticeTimer = setTimeout(function () { notice.hidden = true; }, (seconds || 6) * 1000);
  };

  // ---- The download bar and the waits ----
  // The save is read from the browser's storage while the files download; once both files are in,
  // the caption names what is still awaited: the save, then the game's start.
  var loaded = { 'fernhollow.wasm': 0, 'fernhollow.data': 0 };
  var readingSave = false;
  function downloaded() {
    return Object.keys(loaded).every(function (name) { return loaded[name] >= (fhPage.downloadBytes[name] || 0); });
  }
  function showDownload() {
    var total = 0, got = 0;
    Object.keys(loaded).forEach(function (name) {
      var size = fhPage.downloadBytes[name] || 0;
      total += size;
      got += Math.min(loaded[name], size);
    });
    var percent = total > 0 ? Math.floor(100 * got / total) : 0;
    fill.style.width = percent + '%';
    bar.setAttribute('aria-valuenow', String(percent));
    if (!downloaded()) statusLine.textContent = 'Downloading ' + percent + '%';
    else statusLine.textContent = readingSave ? 'Reading your saved progress' : 'Starting the game';
  }
  function fileIn(name) {
    loaded[name] = fhPage.downloadBytes[name] || 0;
    showDownload();
  }
  // save-storage.js: the save is being read (true), or has been (false).
  fhPage.readingSave = function (reading) {
    readingSave = reading;
    showDownload();
  };
  // What the game's start waits on: `then` runs once the caption is drawn (the start holds the
  // page until the game's first frame, so a caption set just before it would never show).
  fhPage.beforeStart = function (then) {
    showDownload();
    requestAnimationFrame(function () { setTimeout(then, 0); });
  };

  var pageArguments = [];
  // The address's query are the game's options: ?render-scale=1 runs it with --render-scale 1.
  new URLSearchParams(location.search).forEach(function (value, key) { pageArguments.push('--' + key, value); });
  window.Module = {
    arguments: pageArguments,
    canvas: canvas,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.log(text); },
    // The data file's download tells its bytes through the status ("Downloading data... (a/b)").
    setStatus: function (text) {
      // Its share, as the download counts it (bytes on the wire or decoded, whichever the browser
      // reports, on both sides of the fraction), of the size the build counted.
      var m = /^Downloading data\.\.\. \((\d+)\/(\d+)\)$/.exec(text);
      if (m && Number(m[2]) > 0) {
        loaded['fernhollow.data'] = Math.floor(fhPage.downloadBytes['fernhollow.data'] * Math.min(Number(m[1]) / Number(m[2]), 1));
        showDownload();
      }
    },
    // Nothing more to wait for: every file is in.
    monitorRunDependencies: function (left) {
      if (left === 0) Object.keys(loaded).forEach(fileIn);
    },
    // The wasm is compiled as it streams in; its bytes are counted on the way.
    instantiateWasm: function (imports, receive) {
      fetch('fernhollow.wasm').then(function (response) {
        if (!response.ok) throw new Error('HTTP status ' + response.status);
        var body = response.body;
        if (body && typeof TransformStream === 'function') {
          body = body.pipeThrough(new TransformStream({
            transform: function (chunk, out) {
              loaded['fernhollow.wasm'] += chunk.byteLength;
              showDownload();
              out.enqueue(chunk);
            },
          }));
          response = new Response(body, { headers: { 'Content-Type': 'application/wasm' } });
        }
        return WebAssembly.instantiateStreaming(response, imports);
      }).then(function (result) {
        fileIn('fernhollow.wasm');
        receive(result.instance, result.module);
      }).catch(function (error) {
        console.log('page: the game could not be downloaded: ' + error);
        statusLine.textContent = 'The game could not be downloaded. Check the connection and reload the page.';
      });
      return {};
    },
    preRun: [],
    postRun: [function () {
      // SDL fits its resizable window to the canvas on the page's resize events; the first fit
      // is asked for once the game has opened its window. The loading screen goes with the
      // game's first frame.
      window.dispatchEvent(new Event('resize'));
      requestAnimationFrame(function () { requestAnimationFrame(function () { document.getElementById('loading').hidden = true; }); });
      registerWorker();
    }],
  };

  // The loading screen is painted first and the downloads begin after that frame, so the first
  // paint never waits behind the game's megabytes on a slow link.
  function loadGame() {
    fhPage.show('loading');
    showDownload();
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        var script = document.createElement('script');
        script.src = 'fernhollow.js';
        script.async = true;
        document.body.appendChild(script);
      });
    });
  }

  // ---- One owner of the save ----
  // The lock is held for the life of the game in this tab; fhPage.releaseSave lets it go.
  function holdSave(lock) {
    loadGame();
    return new Promise(function (resolve) { fhPage.releaseSave = resolve; });
  }
  function takeOver() {
    fhPage.show('loading');
    statusLine.textContent = 'Waiting for the other tab to hand the game over';
    if (channel) channel.postMessage('take-over');
    navigator.locks.request(kLock, holdSave);
  }
  fhPage.playOn = function () {
    sessionStorage.setItem('fh-take-over', '1');
    location.reload();
  };
  document.getElementById('play-here').addEventListener('click', takeOver);
  document.getElementById('play-on').addEventListener('click', fhPage.playOn);
  // Another tab takes the game: this one saves what it has, stops, writes nothing more, and lets
  // the lock go once its last copy is in the browser's storage.
  if (channel) channel.onmessage = function (event) {
    if (event.data !== 'take-over' || !fhPage.releaseSave) return;
    var release = fhPage.releaseSave;
    fhPage.releaseSave = null;
    if (window.Module.calledRun) {
      window.Module._fh_page_hidden();
      window.Module.pauseMainLoop();
    }
    fhPage.ownsSave = false;
    fhPage.show('closed', 'Fernhollow is now played in another tab.');
    (typeof fhSaveIdle === 'function' ? fhSaveIdle() : Promise.resolve()).then(release);
  };
  fhPage.ownsSave = true;

  function start() {
    if (sessionStorage.getItem('fh-updated')) {
      sessionStorage.removeItem('fh-updated');
      fhPage.notice('Fernhollow has been updated to its new version.');
    }
    if (!navigator.locks) {  // no locks in this browser: the tab plays as it is
      loadGame();
      return;
    }
    if (sessionStorage.getItem('fh-take-over')) {
      sessionStorage.removeItem('fh-take-over');
      takeOver();
      return;
    }
    // A reload's new page may ask before the old one's lock is let go: it asks a few times.
    (function ask(tries) {
      navigator.locks.request(kLock, { ifAvailable: true }, function (lock) {
        if (lock) return holdSave(lock);
        if (tries > 1) setTimeout(function () { ask(tries - 1); }, 250);
        else fhPage.show('elsewhere');
      });
    })(4);
  }
  // A page going away hands its save over (save-storage.js: fhPageHidden; the browser keeps the
  // order of the storage's transactions) and lets the lock go, so the next page of this tab may
  // take it at once. One that comes back from the browser's page cache starts
  // afresh, since another tab may own the game by then.
  window.addEventListener('pagehide', function () {
    if (typeof fhPageHidden === 'function') fhPageHidden();
    if (fhPage.releaseSave) {
      var release = fhPage.releaseSave;
      fhPage.releaseSave = null;
      release();
    }
  });
  window.addEventListener('pageshow', function (event) {
    if (event.persisted) location.reload();
  });

  // ---- Versions ----
  // A new version, fetched by the worker during an earlier visit, waits for the next start: it is
  // taken here, before the game runs, and the page starts again under it.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || fhPage.workerRegistered) return;
    fhPage.workerRegistered = true;
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      registration.addEventListener('updatefound', function () {
        var worker = registration.installing;
        worker.addEventListener('statechange', function () {
          if (worker.state === 'installed' && navigator.serviceWorker.controller)
            fhPage.notice('A new version of Fernhollow is ready: it starts the next time the game opens.', 8);
          if (worker.state === 'activated') fhPage.offlineReady = true;
        });
      });
      if (registration.active && !registration.installing && !registration.waiting) fhPage.offlineReady = true;
    }).catch(function (error) { console.log('page: no offline copy (' + error + ')'); });
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.getRegistration().then(function (registration) {
      if (registration && registration.waiting && navigator.serviceWorker.controller) {
        navigator.serviceWorker.addEventListener('controllerchange', function () {
          sessionStorage.setItem('fh-updated', '1');
          location.reload();
        });
        registration.waiting.postMessage('take-version');
        return;
      }
      start();
    }, start);
  } else {
    start();
  }
})();
