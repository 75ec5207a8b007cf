/*
 * Shows, updates or hides a banner whenever the store's save problem differs from the one last
 * shown.
 */
#include "progress/SaveNotice.h"

#include "platform/ProgressStore.h"

namespace fh {

void SaveNotice::Describe(ClassInfo<SaveNotice>& c) {
  c.Field("Banner", &SaveNotice::Banner).Field("Message", &SaveNotice::Message);
}

std::string SaveNotice::MessageFor(const std::string& problem) {
  return "Progress cannot be saved: " + problem + ".";
}

void SaveNotice::Tick() {
  const std::string& problem = Store().SaveProblem();
  if (problem == shown_) return;
  shown_ = problem;
  // When the problem clears, the old text stays, since the banner is hidden next.
  if (Message && !problem.empty()) Message->SetText(MessageFor(problem));
  if (Banner) Banner->SetActive(!problem.empty());
}

}  // namespace fh
