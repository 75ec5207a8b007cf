/*
 * Sets the note's visibility afresh at each activation; a missing GraphicsInfo counts as false, so
 * the note is then hidden.
 */
#include "menus/QualityNote.h"

#include "platform/Engine.h"
#include "platform/GraphicsInfo.h"
#include "platform/SceneRefs.h"

namespace fh {

void QualityNote::Describe(ClassInfo<QualityNote>& c) { FH_FIELDS(c, QualityNote, Note); }

void QualityNote::Activated() {
  const auto* graphics = GetEngine().Services().Get<GraphicsInfo>();
  refs::SetActive(Note, graphics && graphics->qualityIsDrawDistanceOnly);
}

}  // namespace fh
