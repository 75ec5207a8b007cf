// SDL's browser audio asks the page to resume its audio context on the first key, click or
// touch (browsers start audio suspended until the player does something). Emscripten 3.1.6 has
// no such helper, so the page brings it, under the name SDL calls.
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
