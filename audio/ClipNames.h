#pragma once
// The names of the world's clips: what the front end asks audio/ to make (SynthesizeClip) for
// the ambience of a ground, the footfalls and the animals' voices. Built in one place so the
// player that asks and the synthesis that answers agree on them.
#include <string>
#include <string_view>

#include "kinds/Biomes.h"

namespace fh::clips {

inline constexpr int kStepVariants = 3;     // footfalls of one kind, taken in turn
inline constexpr int kCallVariants = 2;     // an animal's idle calls
inline constexpr int kAmbientVariants = 3;  // each bird's, crow's, raven's, leaves' and creak's calls

inline std::string Number(int n) { return std::to_string(n); }

inline std::string_view FootingName(Footing f) {
  switch (f) {
    case Footing::Grass: return "grass";
    case Footing::Snow: return "snow";
    case Footing::Leaves: return "leaves";
    case Footing::Water: return "water";
    case Footing::Count: break;
  }
  return "grass";
}

// "step_snow_run_heavy_2": one footfall.
inline std::string Step(Footing footing, bool run, bool heavy, int variant) {
  return "step_" + std::string(FootingName(footing)) + (run ? "_run" : "_walk") + (heavy ? "_heavy_" : "_light_") +
         Number(variant);
}

// An animal kind's voice, by its name ("deer"): "deer_call_1", "deer_alarm", "deer_windup",
// "deer_attack" (the blow) and "deer_die".
inline std::string Call(std::string_view kind, int variant) { return std::string(kind) + "_call_" + Number(variant); }
inline std::string Alarm(std::string_view kind) { return std::string(kind) + "_alarm"; }
inline std::string Death(std::string_view kind) { return std::string(kind) + "_die"; }

// A ground's beds (stereo, looping, heard from the listener's head): two layers of wind of
// unequal lengths ("wind_snow_a", "wind_snow_b") and, where it has them, insects.
inline std::string Wind(std::string_view biome, int layer) {
  return "wind_" + std::string(biome) + (layer == 0 ? "_a" : "_b");
}
inline std::string Insects(std::string_view biome) { return "insects_" + std::string(biome); }

// Calls placed around the listener: "bird_2_1" (the bird of BirdBits bit 2), "crow_1",
// "raven_3", "leaves_2", "creak_1".
inline std::string Bird(int bit, int variant) { return "bird_" + Number(bit) + "_" + Number(variant); }
inline std::string Ambient(std::string_view what, int variant) { return std::string(what) + "_" + Number(variant); }

// A stream's water, two loops of unequal lengths ("river_a", "river_b"), heard from the point of
// its course nearest the listener.
inline std::string River(int layer) { return layer == 0 ? "river_a" : "river_b"; }

}  // namespace fh::clips
