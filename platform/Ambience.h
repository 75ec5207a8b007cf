#pragma once
// What a place sounds like around the listener: the scene puts one on its world, naming its
// biome's row of sound (kinds/Biomes.h's kBiomeSounds, by BiomeId value) and the streams that
// run through it, and the front end layers the ambience from them (its wind, birds, insects,
// leaves, creaks, the water along each stream). Nothing of the game reads or changes it. A
// switched-off ambience, or one on a hidden object, is silent.
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace fh {

class Ambience : public Component {
  FH_COMPONENT(Ambience)
 public:
  // A stream's course: a straight reach from `from` to `to` (world), `halfWidth` to each bank.
  // Its water is heard from the point of the course nearest the listener; a foot within its
  // banks wades.
  struct Stream {
    Vec3 from{0.0f}, to{0.0f};
    float halfWidth = 0.0f;
  };

  Ambience() = default;
  explicit Ambience(int biomeValue) : biome(biomeValue) {}
  ~Ambience() override;

  int biome = 0;  // a BiomeId value; one that names no row sounds as the first
  std::vector<Stream> streams;

 protected:
  void Attached() override;
};

}  // namespace fh
