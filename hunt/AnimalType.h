#pragma once
// The kinds of wild animal; the numbers are the values scenes and saves use.
#include <cstdint>

namespace fh {

enum class AnimalType : std::int32_t {
  Rabbit = 0,
  Fox = 1,
  Deer = 2,
  Ibex = 3,
  Sheep = 4,
  Bear = 5,
  Moose = 6,
  Pig = 7,
};

inline constexpr int kAnimalTypeCount = 8;

}  // namespace fh
