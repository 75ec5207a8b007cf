// The shared axis registry: registration order, the device axis first, the two error lines,
// and the fallbacks for names it does not know.
#include <gtest/gtest.h>

#include "hunt/VirtualAxisRegistry.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/ProgressStore.h"

namespace fh {
namespace {

// The registry is one per process: each test uses names of its own.
TEST(VirtualAxisRegistry, ReadsTheDeviceFirstThenTheFirstAxisAwayFromZero) {
  auto& reg = VirtualAxisRegistry::Instance();
  ProgressStore store;
  Engine engine{store};
  Input& device = engine.System<Input>();
  VirtualAxis first("RegTurn"), second("RegTurn");
  reg.RegisterVirtualAxis(first);
  reg.RegisterVirtualAxis(second);

  second.Value = 0.6f;
  first.Value = 4.0f * kEpsilon;  // about 0: skipped
  EXPECT_FLOAT_EQ(reg.GetAxis("RegTurn", &device), 0.6f);
  first.Value = -0.3f;
  EXPECT_FLOAT_EQ(reg.GetAxis("RegTurn", &device), -0.3f);  // registration order
  device.SetAxis("RegTurn", 0.9f);
  EXPECT_FLOAT_EQ(reg.GetAxis("RegTurn", &device), 0.9f);

  reg.UnregisterVirtualAxis(first);
  reg.UnregisterVirtualAxis(second);
  device.SetAxis("RegTurn", 0.0f);
  EXPECT_TRUE(reg.IsRegistered("RegTurn"));  // an emptied name stays registered
  EXPECT_FLOAT_EQ(reg.GetAxis("RegTurn", &device), 0.0f);
}

TEST(VirtualAxisRegistry, UnregisteringWhatIsNotThereLogsAndChangesNothing) {
  auto& reg = VirtualAxisRegistry::Instance();
  VirtualAxis known("RegKnown"), stranger("RegKnown"), never("RegNever");
  reg.RegisterVirtualAxis(known);
  LogCapture log;
  reg.UnregisterVirtualAxis(stranger);
  reg.UnregisterVirtualAxis(never);
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{
                             "Requested axis RegKnown exists, but there's no such virtual axis that you're trying to unregister",
                             "Trying to unregister an axis RegNever that was never registered"}));
  EXPECT_EQ(reg.AxesNamed("RegKnown").size(), 1u);
  EXPECT_FALSE(reg.IsRegistered("RegNever"));
  reg.UnregisterVirtualAxis(known);
}

TEST(VirtualAxisRegistry, AnUnknownNameReadsAPressedButtonOrTheDevice) {
  auto& reg = VirtualAxisRegistry::Instance();
  ProgressStore store;
  Engine engine{store};
  Input& device = engine.System<Input>();
  device.SetAxis("RegJump", -0.5f);
  EXPECT_FLOAT_EQ(reg.GetAxis("RegJump", &device), -0.5f);
  EXPECT_FLOAT_EQ(reg.GetAxis("RegJump"), 0.0f);  // no device
  VirtualButton jump("RegJump");
  reg.RegisterVirtualButton(jump);
  EXPECT_FLOAT_EQ(reg.GetAxis("RegJump", &device), -0.5f);
  jump.Pressed = true;
  EXPECT_FLOAT_EQ(reg.GetAxis("RegJump", &device), 1.0f);
  reg.UnregisterVirtualButton(jump);
}

}  // namespace
}  // namespace fh
