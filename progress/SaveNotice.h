#pragma once
// The notice of what could not be saved, on one banner: while the store's commits fail
// (ProgressStore::SaveProblem) it shows "Progress cannot be saved: " and the reason, and hides
// again once a commit lands; a passing notice (a screenshot that was not written) shows over it
// for a few seconds. The store keeps retrying on its own; the notice only tells the player.
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Text.h"

namespace fh {

class SaveNotice : public Behaviour {
  FH_BEHAVIOUR(SaveNotice)
 public:
  static void Describe(ClassInfo<SaveNotice>& c);

  GameObject* Banner = nullptr;  // scene; shown while saving fails
  Text* Message = nullptr;       // scene; the reason

  // The banner's text for a problem.
  static std::string MessageFor(const std::string& problem);
  // The banner's text for a screenshot `fileName` that could not be saved, and why.
  static std::string ScreenshotMessageFor(const std::string& fileName, const std::string& problem);

  // Shows `message` for `seconds` of real time (a paused game counts too), then whatever the
  // save's state calls for.
  void Tell(std::string message, float seconds);

 protected:
  void Tick() override;

 private:
  std::string shown_;     // the banner's text; empty while it is hidden
  std::string told_;      // the passing notice
  float toldFor_ = 0.0f;  // its seconds left
};

}  // namespace fh
