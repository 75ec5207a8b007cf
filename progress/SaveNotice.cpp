/*
 * Works out on each Tick which text the banner should carry, and touches the scene only when that
 * differs from shown_.
 */
#include "progress/SaveNotice.h"

#include "platform/Engine.h"
#include "platform/ProgressStore.h"

namespace fh {

void SaveNotice::Describe(ClassInfo<SaveNotice>& c) {
  c.Field("Banner", &SaveNotice::Banner).Field("Message", &SaveNotice::Message);
}

std::string SaveNotice::MessageFor(const std::string& problem) {
  return "Progress cannot be saved: " + problem + ".";
}

std::string SaveNotice::ScreenshotMessageFor(const std::string& fileName, const std::string& problem) {
  return "Screenshot " + fileName + " could not be saved: " + problem + ".";
}

// A second call replaces the notice still showing, and its remaining time; nothing queues.
void SaveNotice::Tell(std::string message, float seconds) {
  told_ = std::move(message);
  toldFor_ = seconds;
}

void SaveNotice::Tick() {
  if (toldFor_ > 0.0f) toldFor_ -= GetEngine().UnscaledDeltaTime();
  const std::string& problem = Store().SaveProblem();
  // The passing notice wins; after it comes the store's problem, or an empty text, which hides the
  // banner.
  const std::string text = toldFor_ > 0.0f ? told_ : problem.empty() ? std::string() : MessageFor(problem);
  if (text == shown_) return;
  shown_ = text;
  if (Message && !text.empty()) Message->SetText(text);
  if (Banner) Banner->SetActive(!text.empty());
}

}  // namespace fh
