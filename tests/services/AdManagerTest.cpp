/*
 * Boots an engine with one AdManager object for each outcome of the cloud SDK check, then compares
 * the SDK's ready state and the captured log.
 */
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include "backends/LocalCloudSdk.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

TEST(AdManager, ChecksTheCloudSdkOnceWhenItFirstRuns) {
  struct Case {
    CloudDependencyStatus status;
    bool setUp;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {CloudDependencyStatus::Available, true, {}},
      {CloudDependencyStatus::Missing, false, {"Could not resolve all cloud SDK dependencies: Missing"}},
      {CloudDependencyStatus::NoPermission, false, {"Could not resolve all cloud SDK dependencies: NoPermission"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.status)));
    LogCapture log;
    // Declared outside the inner block so that it outlives the engine and can still finish its
    // check.
    LocalCloudSdk sdk(c.status, std::chrono::milliseconds(10));
    {
      ProgressStore store;
      Engine engine{store, 1};
      engine.Services().Set<CloudSdk>(&sdk);
      engine.AddScene("Boot", [](Engine& e) { e.CreateObject("AdManager")->AddComponent<AdManager>(); });
      engine.StartScene(0);
      // Three frames but at most one expected line: a check repeated each frame would log more in
      // the failing cases.
      for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60.0f);
      // The engine may be gone before the check completes: the continuation holds only the SDK.
    }
    sdk.WaitForChecks();
    EXPECT_EQ(sdk.DefaultAppReady(), c.setUp);
    EXPECT_EQ(log.Lines(), c.lines);
  }
}

}  // namespace
}  // namespace fh
