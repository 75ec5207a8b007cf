#pragma once
// The hunt scene's part of the level objectives and the small scene behaviours, added to a built
// hunt scene (controller wired, wolf with its controls):
//   - PlayerHandlerScript on the wolf, with the pick button (HUD, above the bite button), the
//     black fade image (HUD, on top), and the carried ghost and plant in the wolf's jaw (child 3);
//   - the skill button in the controller's `btns`: EnabledSkillAgainScript runs its 20 s
//     cool-down, SkillBurst on the wolf's "SkillBurst" child kills what a 6-unit "SkillCollider"
//     sphere touches in the 0.3 s after a press;
//   - the wolf's coat: a skinned mesh and TextureChangeScript (ten coats) on the wolf and on its
//     child 2, the model a "JumpStop" swaps in, which splashes (DisabledParticals) as it appears;
//   - the river's scrolling texture (textureoffset) and the water tick (WaterHandlerScript);
//   - a dust puff at the wolf's feet that goes 1 s into the hunt scene (DestroyScript), and a
//     minimap hint that appears 15 to 19 s after the hunt starts (AgainActiveScript).
// Data only.
namespace fh {

class Engine;
class GameObject;
class GameplayHandlerScript;
class PlayerHandlerScript;

PlayerHandlerScript* AddPlayerKit(Engine& e, GameplayHandlerScript& controller, GameObject* hud);

}  // namespace fh
