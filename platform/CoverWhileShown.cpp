/*
 * Turns a cover on with its panel and, keeping no count, searches for other users before hiding
 * it.
 */
#include "platform/CoverWhileShown.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace fh {

void CoverWhileShown::Describe(ClassInfo<CoverWhileShown>& c) { FH_FIELDS(c, CoverWhileShown, cover); }

void CoverWhileShown::Activated() {
  if (cover) cover->SetActive(true);
}

void CoverWhileShown::Deactivated() {
  if (!cover) return;
  // With two panels open on one cover, closing the first returns here; closing the second hides
  // it.
  for (const CoverWhileShown* other : GetEngine().FindObjectsOfType<CoverWhileShown>())
    if (other != this && other->cover == cover && other->IsRunning()) return;
  cover->SetActive(false);
}

}  // namespace fh
