#pragma once
// Which of its placements every UI element takes (RectTransform::handheld): the reference one,
// laid out for a monitor and a mouse, or the handheld one, for a phone held sideways, where a
// control is a thumb wide and a thumb's gap from its neighbours. The canvas is the same size in
// both (Engine::CanvasSize); the front end chooses the layout from the window's size in points
// (desktop/UiLayout), and runs without a window keep the reference.

namespace fh {

enum class CanvasLayout { Reference, Handheld };

}  // namespace fh
