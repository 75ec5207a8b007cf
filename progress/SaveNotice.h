#pragma once
// The notice that progress cannot be saved: while the store's commits fail (ProgressStore::
// SaveProblem) the banner shows "Progress cannot be saved: " and the reason; it hides again once
// a commit lands. The store keeps retrying on its own; the notice only tells the player.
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

 protected:
  void Tick() override;

 private:
  std::string shown_;  // the problem on the banner; empty while it is hidden
};

}  // namespace fh
