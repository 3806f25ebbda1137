#include "platform/LocalDevice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(LocalDeviceTest, QuittingRunsTheProgramsWayOfEnding) {
  int quits = 0;
  LocalDevice device([&quits] { ++quits; });
  device.Quit();
  EXPECT_EQ(quits, 1);
}

TEST(LocalDeviceTest, TheScreenWakeRequestIsKeptForTheWindow) {
  LocalDevice device({});
  EXPECT_FALSE(device.ScreenKeptAwake());
  device.KeepScreenAwake(true);
  EXPECT_TRUE(device.ScreenKeptAwake());
}

TEST(LocalDeviceTest, ItHasANameAndOpensOnlyWebPages) {
  LocalDevice device({});
  EXPECT_FALSE(device.Name().empty());
  for (const char* address : {"file:///etc/passwd", "mailto:a@b.test", "; rm -rf /", ""}) {
    EXPECT_FALSE(device.OpenAddress(address)) << address;
  }
}

}  // namespace
}  // namespace platform
