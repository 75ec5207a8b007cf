#pragma once
// The page's frames timed on their own, apart from the display's rate (the browser calls a frame
// at most once a refresh, so frame to frame says nothing of a frame quicker than that). On
// request, the next frames are each timed from their start until the GL pipeline has finished
// their drawing (a pixel read back): the game's step, the drawing and the renderer's work, as the desktop's swap to
// swap on a software renderer. Finishing the pipeline costs the overlap of frames, so frames are
// only timed when asked for. Exported to the page's script for the browser tests:
//   fh_test_time_frames(count)  times the next `count` frames (a count below 1 stops), forgetting
//                               the times of an earlier request
//   fh_test_timed_frames()      JSON {"issued", "finished"}: for each frame timed so far, in
//                               order, the milliseconds until its last GL call returned (the
//                               page's own code) and until its drawing was done
namespace fh {

class FrameTimer {
 public:
  // Around each frame: Begin at its start, End once it is drawn (End waits for the pipeline when
  // the frame is timed).
  static void Begin();
  static void End();
};

}  // namespace fh
