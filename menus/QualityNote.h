#pragma once
// The settings' note on the quality levels: `Note` is shown while the settings are, on a machine
// where the levels change only the draw distance (platform/GraphicsInfo, told by the window), so
// a player who sees LOW, MED and HIGH draw alike knows why; elsewhere, and without a window, it
// stays hidden.
#include "platform/Behaviour.h"

namespace fh {

class GameObject;

class QualityNote : public Behaviour {
  FH_BEHAVIOUR(QualityNote)
 public:
  static void Describe(ClassInfo<QualityNote>& c);

  GameObject* Note = nullptr;  // scene

 protected:
  void Activated() override;
};

}  // namespace fh
