/*
 * Looks up the renderer once on the first run, then sets its material's texture offset from the
 * game clock on every tick.
 */
#include "hunt/textureoffset.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"

namespace fh {

void textureoffset::Describe(ClassInfo<textureoffset>& c) {
  FH_FIELDS(c, textureoffset, scrollSpeed, rend);
}

void textureoffset::FirstRun() {
  rend = Object().GetComponent<MeshRenderer>();
  // A scene mistake: said once here, then the tick has nothing to scroll.
  if (!rend) {
    Log("textureoffset on '" + Object().Path() + "' has no MeshRenderer; nothing scrolls");
  } else if (!rend->material.HasProperty(Material::kMainTex)) {
    Log("textureoffset on '" + Object().Path() + "': its material has no _MainTex; nothing scrolls");
  }
}

void textureoffset::Tick() {
  if (!rend) return;
  // With scrollSpeed 0.5, 4 seconds of game time give an x offset of -2.
  rend->material.SetTextureOffset(Material::kMainTex, Vec2{-scrollSpeed * static_cast<float>(GameTime()), 0.0f});
}

}  // namespace fh
