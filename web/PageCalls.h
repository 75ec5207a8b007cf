#pragma once
// What the page's scripts (web/page-*.js) ask of the running game, and what the game tells them
// back, beside the main loop (WebGame):
//   fh_focus_lost()             the phone turned upright: as when a window loses its focus
//   fh_text_field_at(x, y)      1 when a tap at the canvas point (fractions of its size) lands on a
//                               text field: the page focuses its off-screen input then, inside the
//                               tap's own event, which is what lets a phone open its keyboard
//   fh_text_field_set(utf8)     the off-screen input's whole text (typed, composed or corrected)
//                               becomes the focused field's text
//   fh_text_field_done()        Enter: the field lets go of its focus
//   fh_save_copy_problem(utf8)  why the browser storage refused the save's copy ("" once a copy
//                               lands): the same red strip as a failed commit (ProgressStore)
// After each frame, AfterFrame tells the page when a field gained or lost the focus
// (fhTextFieldFocus in web/page-input.js), so the off-screen input follows it.
namespace fh {

class FrontEnd;
class GameSession;

struct PageCalls {
  static void Attach(GameSession& session, FrontEnd& frontEnd);
  static void AfterFrame();
};

}  // namespace fh
