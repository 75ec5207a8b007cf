#pragma once
// What every window of the game hands its front end (app/WindowRun, web/WebGame): the save's
// folder for screenshots and the remembered window size and scale, the run's rewarded video to
// draw over the game, the game's shots for the UI's pictures and the sound setting as the sounds'
// master volume. The caller adds its own (frame statistics, render scale, ...).
#include "app/GameSession.h"
#include "desktop/FrontEnd.h"

namespace fh {

class Audio;

FrontEndOptions GameFrontEndOptions(const SessionOptions& options, GameSession& session);

// The sounds' master volume the settings' sound switch gives: "Sound" 1 is off (0), else full (1).
float SoundSwitchVolume(GameSession& session);
// A bus's volume from its slider's stored percent (kinds/StoreKeys.h), 0..1.
float BusVolume(GameSession& session, SoundBus bus);
// Hands `audio` the settings' master and bus volumes, as every frame of a window does.
void ApplyVolumes(GameSession& session, Audio& audio);

}  // namespace fh
