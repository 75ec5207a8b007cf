#pragma once
// What a script step (or the autoplay bot) names as its target, as the scene inspector shows it:
//   Canvas/Shop/BuyButton                  an object path from a root
//   @GameplayHandlerScript.HealthText      the object a behaviour's field references
//   @LevelSelectionScript.locks[9]         entry 9 of an array field
//   bound LevelSelectionScript.LevelButtonClicked 3
//                                          the control whose click calls that handler with 3
#include <string>
#include <string_view>
#include <vector>

namespace fh {

class Engine;
class GameObject;

struct TargetLookup {
  GameObject* object = nullptr;
  std::string error;  // why nothing was found (empty when found)
};

// `words` are the target's words (one, or two to three for `bound`).
TargetLookup FindTarget(Engine& engine, const std::vector<std::string>& words);

// How many words a target starting at words[0] takes, when `trailing` words must follow it.
std::size_t TargetWordCount(const std::vector<std::string>& words, std::size_t trailing);

std::string JoinWords(const std::vector<std::string>& words);

}  // namespace fh
