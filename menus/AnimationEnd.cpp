/*
 * Finds the scene's menu object and calls its MainStart; when there is none, it logs the fact and
 * does nothing more.
 */
#include "menus/AnimationEnd.h"

#include "menus/MainMenuScript.h"
#include "platform/Log.h"

namespace fh {

void AnimationEnd::Describe(ClassInfo<AnimationEnd>& c) { FH_HANDLERS(c, AnimationEnd, AnimEnd); }

void AnimationEnd::AnimEnd() {
  if (auto* menu = FindObjectOfType<MainMenuScript>()) {
    menu->MainStart();
  } else {
    Log("AnimationEnd: no MainMenuScript in the scene; the intro's end was ignored");
  }
}

}  // namespace fh
