// The page while the game runs (the game's calls: web/PageCalls.h):
//   - the phone's keyboard: a tap that lands on the game's text field focuses the off-screen
//     <input id="typing"> inside the tap's own event (the one moment a phone opens its keyboard
//     for a page); what the input holds, composed or corrected, becomes the field's text; Enter
//     closes the keyboard and lets the field go
//   - a phone turned upright pauses a running hunt, as a window losing its focus does; turned back,
//     the hunt's pause dialog is there
//   - the game's Exit: a page cannot close itself, so the page says the game is closed and offers
//     to play on (a fresh start of the page)
//   - a short vibration where the browser has one (fhVibrate)
// A tap asks for full screen and a landscape lock where the browser offers them.
(function () {
  var canvas = document.getElementById('canvas');
  var typing = document.getElementById('typing');
  var game = function () { return window.Module && window.Module.calledRun ? window.Module : null; };

  // ---- The keyboard ----
  function canvasPoint(touch) {
    var box = canvas.getBoundingClientRect();
    return [(touch.clientX - box.left) / box.width, (touch.clientY - box.top) / box.height];
  }
  canvas.addEventListener('touchend', function (event) {
    var m = game();
    var touch = event.changedTouches[0];
    if (!m || !touch || !fhPage.ownsSave) return;
    var p = canvasPoint(touch);
    if (m._fh_text_field_at(p[0], p[1])) {
      typing.value = '';
      typing.focus({ preventScroll: true });
    }
  }, { passive: true });
  // The game's field gained or lost the focus (after the frame that moved it).
  window.fhTextFieldFocus = function (focused, text) {
    if (focused) {
      if (document.activeElement !== typing) typing.value = text;
    } else if (document.activeElement === typing) {
      typing.blur();
    }
  };
  function sendText() {
    var m = game();
    if (m) m.ccall('fh_text_field_set', null, ['string'], [typing.value]);
  }
  typing.addEventListener('input', sendText);
  typing.addEventListener('compositionend', sendText);
  typing.addEventListener('keydown', function (event) {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    sendText();
    typing.blur();
    var m = game();
    if (m) m._fh_text_field_done();
  });
  // Keys typed into the input are the input's: SDL, listening on the page, must not see them too.
  ['keydown', 'keyup', 'keypress'].forEach(function (type) {
    typing.addEventListener(type, function (event) { event.stopPropagation(); });
  });

  // ---- Upright ----
  var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  function turned() {
    var m = game();
    if (upright.matches && m && fhPage.ownsSave) m._fh_focus_lost();
  }
  if (upright.addEventListener) upright.addEventListener('change', turned);
  else upright.addListener(turned);

  // ---- Exit ----
  window.fhGameClosed = function () {
    fhPage.show('closed', 'Fernhollow is closed.');
    document.getElementById('play-on').focus();
  };

  // ---- Vibration ----
  window.fhVibrate = function (ms) {
    if (navigator.vibrate && navigator.userActivation && navigator.userActivation.hasBeenActive) navigator.vibrate(ms);
  };

  function askFullScreen() {
    if (document.fullscreenElement || !document.documentElement.requestFullscreen) return;
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) screen.orientation.lock('landscape').catch(function () {});
    }).catch(function () {});
  }
  canvas.addEventListener('touchend', askFullScreen, { passive: true });
})();
