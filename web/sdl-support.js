// What SDL 2.26's browser code calls that Emscripten 3.1.6 does not define.

// Browsers start audio suspended until the player does something: the audio context resumes on
// the first key, click or touch.
function autoResumeAudioContext(ctx, elements) {
  if (!elements) elements = [document, document.getElementById('canvas')];
  ['keydown', 'mousedown', 'touchstart'].forEach(function (event) {
    elements.forEach(function (element) {
      if (!element) return;
      element.addEventListener(event, function resume() {
        if (ctx.state === 'suspended') ctx.resume();
        element.removeEventListener(event, resume);
      });
    });
  });
}

// A call of a C function pointer (the audio callback) with its arguments.
function dynCall(sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
}
