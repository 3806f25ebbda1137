/*
 * Checks that the remote configuration answers from the operator's settings, first the defaults
 * and then ones loaded from a file.
 */
#include "services/SettingsRemoteConfig.h"

#include "engine/AppServices.h"
#include "engine/Engine.h"
#include "platform/SettingsFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace services {
namespace {

TEST(SettingsRemoteConfigTest, AdCountIsAnsweredFromTheSettings) {
  EXPECT_EQ(SettingsRemoteConfig(OperatorSettings{}).GetInt("AdCount"), 10);

  platform::testing::TempFolder folder;
  // The temporary stream closes at the end of this statement, so the text is on disk before Load
  // reads it.
  std::ofstream(folder.Path() / "settings.json") << R"({"remote": {"AdCount": 4}})";
  const OperatorSettings settings =
      OperatorSettings::Load(platform::SettingsFile(folder.Path() / "settings.json"));
  engine::Engine engine;
  engine::AppServices& services = engine::AppServices::Of(engine);
  services.SetRemote(std::make_unique<SettingsRemoteConfig>(settings));
  EXPECT_EQ(services.Remote().GetInt("AdCount"), 4);
  EXPECT_EQ(services.Remote().GetInt("adcount"), std::nullopt) << "keys are exact";
  // An unknown key gives no value, which a caller can tell from a stored 0.
  EXPECT_EQ(services.Remote().GetInt("BonusHours"), std::nullopt);
}

}  // namespace
}  // namespace services
