/*
 * A local device is checked for running the quit action it was given, remembering the wish to keep
 * the screen awake, and refusing addresses. OpenAddress and OpenInDesktop are tried only with
 * addresses they must turn down.
 */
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
  // A mail address is refused here even when well formed.
  for (const char* address : {"file:///etc/passwd", "mailto:a@b.test", "; rm -rf /", ""}) {
    EXPECT_FALSE(device.OpenAddress(address)) << address;
  }
}

TEST(LocalDeviceTest, TheDesktopOpensOnlyWebAndMailAddressesWithoutRawText) {
  LocalDevice device({});
  // An accepted scheme is not enough: "mailto:" names no recipient, and the https address ends in
  // a raw carriage return. A web address further along in the text does not count either.
  const char* refused[] = {
      "file:///etc/passwd",
      "javascript:alert(1)",
      "mailto:",
      "mailto:a@b.test?subject=hi\nBcc:%20all@b.test",  // a raw line break
      "mailto:a@b.test?subject=two words",              // a raw space
      "https://example.test/\r",
      "xdg-open https://example.test",
      "",
  };
  for (const char* address : refused) {
    EXPECT_FALSE(device.OpenInDesktop(address)) << address;
  }
}

}  // namespace
}  // namespace platform
