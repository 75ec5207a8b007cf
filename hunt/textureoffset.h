#pragma once
// Scrolls the main texture of its object's renderer sideways (a river, a sky): every frame the
// "_MainTex" offset of the renderer's own material instance is (-scrollSpeed * t, 0), t being
// the game time since start. The offset is a function of the time, never accumulated.
#include "platform/Behaviour.h"

namespace fh {

class MeshRenderer;

class textureoffset : public Behaviour {
  FH_BEHAVIOUR(textureoffset)
 public:
  static void Describe(ClassInfo<textureoffset>& c);

  float scrollSpeed = 0.5f;      // texture units per second of game time
  MeshRenderer* rend = nullptr;  // the object's renderer, found when it first runs

 protected:
  void FirstRun() override;
  void Tick() override;
};

}  // namespace fh
