#pragma once
// The hunt controller's sound sources of the animal kinds, named as the game names them: each
// kind that fights has an attack sound, played for the blows of the animal recorded as attacking,
// and some a death sound. The controller is one (GameplayHandlerScript derives from this); each
// kind's row (kinds/AnimalKinds.h) points at its own fields, so a blow or a death plays its kind's
// sound without a test on names. All are scene configuration; a null one plays nothing.
namespace fh {

class SoundSource;

struct AnimalSounds {
  SoundSource* BearAttackSound = nullptr;
  SoundSource* BearDieSound = nullptr;
  SoundSource* DeerAttackSound = nullptr;
  SoundSource* DeerDieSound = nullptr;
  SoundSource* PigAttackSound = nullptr;
  SoundSource* PigDieSound = nullptr;
  SoundSource* FoxAttackSound = nullptr;
  SoundSource* FoxDieSound = nullptr;
  SoundSource* IbexAttackSound = nullptr;   // optional
  SoundSource* SheepAttackSound = nullptr;  // optional
  SoundSource* MooseAttackSound = nullptr;  // optional
};

}  // namespace fh
