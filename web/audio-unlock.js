// The page's sound. A browser lets audio start only inside a player's gesture, and a phone's
// touchstart is not one: the audio contexts the game makes are resumed on the touchend,
// pointerup, click or keydown that follows, on every one until they run, never while the tab is
// hidden. Hiding the tab suspends them; showing it again resumes them once the player has made
// a gesture. fhAudioStates() names each context's state (the page test reads it).
(function () {
  var Base = window.AudioContext || window.webkitAudioContext;
  if (!Base) return;
  var contexts = [];
  var gestured = false;

  // Every context the page makes is kept, so the page can resume and suspend it.
  function TrackedAudioContext(options) {
    var ctx = options === undefined ? new Base() : new Base(options);
    contexts.push(ctx);
    if (gestured && !document.hidden) ctx.resume();
    return ctx;
  }
  TrackedAudioContext.prototype = Base.prototype;
  window.AudioContext = TrackedAudioContext;
  if (window.webkitAudioContext) window.webkitAudioContext = TrackedAudioContext;

  function resumeAll() {
    if (document.hidden) return;
    contexts.forEach(function (ctx) {
      if (ctx.state !== 'running' && ctx.state !== 'closed') ctx.resume();
    });
  }
  function onGesture() {
    gestured = true;
    resumeAll();
  }
  ['touchend', 'pointerup', 'click', 'keydown'].forEach(function (event) {
    // Capture, so the game's own handlers (which stop a tap's mouse events) cannot hide it.
    window.addEventListener(event, onGesture, { capture: true, passive: true });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) {
      contexts.forEach(function (ctx) {
        if (ctx.state === 'running') ctx.suspend();
      });
    } else if (gestured) {
      resumeAll();
    }
  });

  window.fhAudioStates = function () {
    return contexts.map(function (ctx) { return ctx.state; });
  };
})();
