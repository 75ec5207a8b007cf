#pragma once
// The UI's pictures of little 3D scenes as the front end knows them: an Image whose sprite is
// "shot:<name>" shows shot <name>, which SceneShots draws once into a texture. Which shots there
// are and what each holds is the content's (content/ShotScenes.h): the front end is handed a
// catalogue (FrontEndOptions::shots) and knows no shot by name.
#include <string_view>

namespace fh {

class Engine;

struct ShotSize {
  int width = 0;
  int height = 0;
};

inline constexpr std::string_view kShotSpritePrefix = "shot:";

// The shot a sprite names ("shot:env2" -> "env2"), or "" when it names none.
constexpr std::string_view ShotOfSprite(std::string_view sprite) {
  return sprite.starts_with(kShotSpritePrefix) ? sprite.substr(kShotSpritePrefix.size()) : std::string_view{};
}

// The shots a front end can draw.
struct ShotCatalogue {
  // The picture's size in pixels; {0, 0} for a name no shot has.
  ShotSize (*pixels)(std::string_view name) = nullptr;
  // Builds the shot's scene into `engine` (which should hold nothing else): its props and its
  // main camera. False, with nothing built, for a name no shot has.
  bool (*build)(Engine& engine, std::string_view name) = nullptr;
  // The shot whose scene is most like a hunt's (ground, plants, a creature under the sky), which a
  // window draws while its start runs to have the driver ready and to time a pass
  // (WarmUpDraws.h); empty: none.
  std::string_view warmUp;
};

}  // namespace fh
