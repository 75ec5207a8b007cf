#pragma once
// The proportions the parametric quadruped (art/Quadruped) sculpts a creature from: plain data,
// so an animal kind's row (kinds/AnimalKinds.h) can hold its shape and the art builds it. Model
// frame: metres, feet on y = 0, +z forward.
#include <cstdint>

#include "platform/Color.h"

namespace fh {

enum class Horns : std::uint8_t { None, Curved, Antlers, Palmate, Curled };

// Marks of a coat, combined as bits. Dark marks shade the coat; light marks are cream, untinted.
enum CoatMark : std::uint8_t {
  kMarkNone = 0,
  kMarkBelly = 1 << 0,    // a lighter underside and chest
  kMarkSaddle = 1 << 1,   // a dark back
  kMarkMask = 1 << 2,     // light cheeks below the eyes, lips and chin
  kMarkSocks = 1 << 3,    // light lower legs
  kMarkStripes = 1 << 4,  // dark bands across the back and flanks
  kMarkTailTip = 1 << 5,  // a light tail tip
  kMarkDarkLegs = 1 << 6, // dark lower legs
  kMarkFace = 1 << 7,     // the whole face below the eyes, snout and all (a sheep's, a bear's muzzle)
};

struct QuadrupedParams {
  float bodyLength = 1.0f;    // pelvis to chest
  float bodyHeight = 0.35f;   // the torso's depth at the chest
  float bodyWidth = 0.30f;
  float bellyDrop = 0.0f;     // how far the middle sags below the line (a pig, a bear)
  float hump = 0.0f;          // extra height over the shoulders (a bear, a moose); from 0.1 a
                              // lump of its own over the withers
  float legLength = 0.55f;    // hip to ground
  float legThickness = 0.07f;
  float frontLegScale = 1.0f; // front legs' length relative to the hind (rabbits: shorter)
  float neckLength = 0.3f;
  float neckPitch = 40.0f;    // degrees above horizontal
  float neckThickness = 0.14f;
  float headLength = 0.30f;
  float headPitch = 16.7f;    // degrees the head points below horizontal
  float headSize = 0.18f;
  float snoutLength = 0.18f;
  float snoutSize = 0.09f;
  float muzzleOverhang = 0.0f; // 0..1: a bulbous nose that hangs over a shorter lower jaw (a moose)
  float dewlap = 0.0f;        // the length of a flap of skin hanging under the throat, metres
  float earLength = 0.14f;
  float earWidth = 0.06f;
  float earTilt = 15.0f;      // degrees outward
  float tailLength = 0.4f;
  float tailThickness = 0.06f;
  float tailPitch = -30.0f;   // degrees above horizontal (negative: hangs)
  Horns horns = Horns::None;
  float hornSize = 0.3f;
  Color hornColor = Color::Rgb(226, 214, 186);
  Color hoofColor = Color::Rgb(45, 36, 30);
  Color noseColor = Color::Rgb(25, 22, 20);
  Color eyeColor = Color::Rgb(25, 22, 20);
  Color lightColor = Color::Rgb(238, 230, 212);  // light coat marks
  std::uint8_t marks = kMarkNone;
  float woolly = 0.0f;        // 0..1: a lumpier, rounder torso (a sheep)
  // Gait: the share of a cycle a foot stays on the ground when walking and running, and whether
  // the legs move in pairs (a bound: rabbits) instead of a walk or trot.
  float walkDuty = 0.62f;
  float runDuty = 0.42f;
  bool bounds = false;
  float runAbove = 4.5f;      // m/s: faster than this, a walk clip plays as a run

  bool operator==(const QuadrupedParams&) const = default;
};

}  // namespace fh
