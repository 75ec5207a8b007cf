#pragma once
// The analytics service as the game calls it: progression events with a status and one text
// ("Start Level 3"). Nothing is awaited; failures are the service's own business.
#include <string>
#include <string_view>
#include <vector>

namespace fh {

enum class ProgressionStatus { Start, Complete, Fail };

constexpr std::string_view ToString(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "?";
}

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  // Harmless when called again.
  virtual void Initialize() = 0;
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view text) = 0;
};

// Keeps every event in memory: for tests and for runs without an analytics file.
class RecordingAnalytics : public AnalyticsService {
 public:
  struct Event {
    ProgressionStatus status;
    std::string text;
    bool operator==(const Event&) const = default;
  };
  void Initialize() override { ++initializeCount; }
  void ProgressionEvent(ProgressionStatus status, std::string_view text) override {
    events.push_back({status, std::string(text)});
  }
  int initializeCount = 0;
  std::vector<Event> events;
};

}  // namespace fh
