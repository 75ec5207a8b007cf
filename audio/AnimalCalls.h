#pragma once
// Every animal kind's voice, made from its row's AnimalVoice (kinds/AnimalKinds.h) with the
// throat and strike programs (audio/Instruments): its idle calls (a deer's bark, a fox's yips, a
// pig's grunts, a sheep's or an ibex's bleat, a moose's bellow, a bear's growl, a rabbit's
// thump), the alarm as it turns to fight, the wind-up before a blow, the blow and its death. The
// names are audio/ClipNames's ("deer_call_1", "deer_alarm", "deer_windup", "deer_attack",
// "deer_die"); any other clip of a kind's name that speaks of winding up is its wind-up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fh {

// The clip `name` as SynthesizeClip returns it, or empty when the name is no kind's voice.
std::vector<std::int16_t> AnimalClip(std::string_view name);

// Every animal clip name above, each kind's (for making them all up front and for the tests).
std::vector<std::string> AnimalClipNames();

}  // namespace fh
