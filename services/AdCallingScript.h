#pragma once
// The game's facade over the advertising and analytics services. It has no state and needs no
// instance in a scene: every operation is static and takes the engine whose services and store
// it works on (engine.Services() for the advertising and analytics services, engine.Store() for
// the reward). A run without one of the services skips the call quietly.
//
//   AdCallingScript::VideobtnClicked(GetEngine());
#include "platform/Behaviour.h"

namespace fh {

class Engine;

class AdCallingScript : public Behaviour {
  FH_BEHAVIOUR(AdCallingScript)
 public:
  // Cash paid for a rewarded video watched to the end.
  static constexpr int kVideoRewardCash = 500;

  // Shows a rewarded video when one is available, with CompleteMethod as its completion
  // callback; otherwise does nothing and tells the player nothing. The advertising service
  // calls back during a later frame of `engine`.
  static void VideobtnClicked(Engine& engine);

  // Hide one placement of the advertising service; hiding one that is not shown does nothing.
  static void HideBanner1(Engine& engine);
  static void HideBanner2(Engine& engine);
  static void HideMRecAD(Engine& engine);

  // Progression events with the text "MainMenu".
  static void GAStart(Engine& engine);
  static void GAComplete(Engine& engine);
  static void GAFail(Engine& engine);

 private:
  // Completion of VideobtnClicked's video: watched to the end pays kVideoRewardCash into the
  // stored "Cash". No label is refreshed; they show the amount the next time they are filled.
  static void CompleteMethod(Engine& engine, bool completed);
};

}  // namespace fh
