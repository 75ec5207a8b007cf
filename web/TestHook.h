#pragma once
// A read-only look into the running page for the browser tests, exported to the page's script.
// It reads and never writes; the game itself never calls it.
//   fh_test_state()        one line of JSON: the active scene, the store's daily distance
//                          counters ("Distance2", "Distance5"), the save's commit count and
//                          whether writes wait for their commit, the share of the window the
//                          3D view is drawn at, where the scene's navigation
//                          mesh came from ("none", "built", "memory", "disk"), the player wolf's
//                          world position and the heading its stick steers by (degrees about +Y,
//                          0 = +Z) when a wolf is there, and what the minimap shows: each shown
//                          marker's object name, icon and world (x, z)
//   fh_test_store(key)     the stored value of `key` as JSON (a number, a string, or null)
//   fh_test_target(words)  where a script target ("bound Class.Handler [ARG]", an object path,
//                          "@Class.field") is on the page: JSON {"x","y"} (its centre) and
//                          {"w","h"} (its size) as shares of the canvas (0..1 from its top
//                          left) and "shown" (on a text field also its "text"
//                          and whether it is "focused"), or {"error"} when it is not there
namespace fh {

class GameSession;
class FrontEnd;

class TestHook {
 public:
  static void Attach(GameSession& session, FrontEnd& frontEnd);
};

}  // namespace fh
