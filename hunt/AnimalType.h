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

// Index of the kind into per-kind tables; a value that is no kind (a broken scene or save)
// reads as the rabbit.
inline constexpr int AnimalIndex(AnimalType type) {
  const int i = static_cast<int>(type);
  return i >= 0 && i < kAnimalTypeCount ? i : 0;
}

}  // namespace fh
