/*
 * Checks how operator settings are loaded from a JSON file over built-in values. Each test writes
 * a text to a file in a temporary folder, loads it, and compares the result with a default-built
 * OperatorSettings or with the written values. The log is part of the contract: a missing file is
 * silent, an unknown key warns, and malformed text or a bad value is an error. One bad value costs
 * only its own setting, while the others in the file still apply.
 */
#include "services/OperatorSettings.h"

#include "platform/SettingsFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace services {
namespace {

using platform::testing::LogCapture;
using platform::testing::TempFolder;

class OperatorSettingsTest : public ::testing::Test {
 protected:
  OperatorSettings LoadFrom(const std::string& text) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Load reads it. Each call replaces what the file held.
    std::ofstream(path_, std::ios::binary) << text;
    return OperatorSettings::Load(file_);
  }

  // Compares with a default-built object, so a changed default needs no change here.
  static void ExpectBuiltIn(const OperatorSettings& settings) {
    const OperatorSettings builtIn;
    EXPECT_EQ(settings.coinsBoardId, builtIn.coinsBoardId);
    EXPECT_EQ(settings.storePage, builtIn.storePage);
    EXPECT_EQ(settings.feedbackAddress, builtIn.feedbackAddress);
    EXPECT_EQ(settings.remoteIntegers, builtIn.remoteIntegers);
  }

  // Members are built in the order they are declared: the folder must exist before the path is
  // formed from it, and the path before the settings file takes it.
  TempFolder folder_;
  LogCapture log_;
  std::filesystem::path path_ = folder_.Path() / "settings.json";
  platform::SettingsFile file_{path_};
};

TEST_F(OperatorSettingsTest, TheBuiltInValuesAreTheGamesRulesOrPlaceholdersThatSaySo) {
  const OperatorSettings settings;
  EXPECT_EQ(settings.remoteIntegers.at("AdCount"), 10);
  for (const std::string& placeholder :
       {settings.coinsBoardId, settings.handsPlayedBoardId, settings.rewardedVideoUnitId,
        settings.videoAdUnitId, settings.gameId}) {
    EXPECT_TRUE(placeholder.starts_with("local.")) << placeholder;
  }
  // The .invalid ending is reserved and does not resolve, so an address left unconfigured leads to
  // no real host.
  for (const std::string& address : {settings.storePage, settings.privacyPage,
                                     settings.feedbackAddress, settings.gameServerAddress}) {
    EXPECT_NE(address.find(".invalid"), std::string::npos) << address;
  }
}

TEST_F(OperatorSettingsTest, WithoutAFileOrWithAMalformedOneTheBuiltInValuesApply) {
  // Has to come before the first LoadFrom, while the file does not exist yet.
  ExpectBuiltIn(OperatorSettings::Load(file_));
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << "a missing file is normal";
  // The closing brace is missing. The complete storePage entry before the break must not be taken
  // over either.
  ExpectBuiltIn(LoadFrom(R"({"storePage": "https://store.test/bj")"));
  EXPECT_TRUE(log_.Has(spdlog::level::err, "not valid JSON")) << log_.Text();
}

TEST_F(OperatorSettingsTest, TheFilesValuesReplaceTheBuiltInOnes) {
  const OperatorSettings settings = LoadFrom(R"({
    "coinsBoard": "CgkI-coins", "handsPlayedBoard": "CgkI-hands",
    "rewardedVideoUnit": "ca-app-pub-1/2", "videoAdUnit": "video-7", "gameId": "3301",
    "storePage": "https://store.test/details?id=bj", "privacyPage": "http://pages.test/privacy",
    "feedbackAddress": "help@studio.test", "gameServer": "wss://play.studio.test/socket",
    "gameServerCertificates": "certificates/studio.pem",
    "lanRoomPort": 5100, "lanBeaconPort": 5101, "lanBeaconAddress": "127.255.255.255",
    "remote": {"AdCount": 6, "BonusHours": 12}
  })");
  EXPECT_EQ(settings.coinsBoardId, "CgkI-coins");
  EXPECT_EQ(settings.handsPlayedBoardId, "CgkI-hands");
  EXPECT_EQ(settings.rewardedVideoUnitId, "ca-app-pub-1/2");
  EXPECT_EQ(settings.videoAdUnitId, "video-7");
  EXPECT_EQ(settings.gameId, "3301");
  EXPECT_EQ(settings.storePage, "https://store.test/details?id=bj");
  EXPECT_EQ(settings.privacyPage, "http://pages.test/privacy");
  EXPECT_EQ(settings.feedbackAddress, "help@studio.test");
  EXPECT_EQ(settings.gameServerAddress, "wss://play.studio.test/socket");
  EXPECT_EQ(settings.gameServerCertificates, "certificates/studio.pem");
  EXPECT_EQ(settings.lanRoomPort, 5100);
  EXPECT_EQ(settings.lanBeaconPort, 5101);
  EXPECT_EQ(settings.lanBeaconAddress, "127.255.255.255");
  EXPECT_EQ(settings.remoteIntegers.at("AdCount"), 6);
  EXPECT_EQ(settings.remoteIntegers.at("BonusHours"), 12);
  // No warning also means that each key in the text above was recognised as a setting.
  EXPECT_EQ(log_.CountFrom(spdlog::level::warn), 0u) << log_.Text();
}

TEST_F(OperatorSettingsTest, AValueOfTheWrongTypeOrShapeIsReportedAndKeepsItsBuiltInValue) {
  const OperatorSettings builtIn;
  // Each row breaks one setting by type, shape or range. 4294967296 is 2 to the power of 32 and
  // would become 0 if cut to 32 bits; 65536 is one past the highest port. In the raw string, \n is
  // a JSON escape, so that address holds a line break once parsed.
  const struct {
    const char* json;
    const char* key;
  } cases[] = {
      {R"({"gameId": 3301})", "gameId"},
      {R"({"coinsBoard": ""})", "coinsBoard"},
      {R"({"storePage": "file:///etc/passwd"})", "storePage"},
      {R"({"privacyPage": "https://pages.test/a b"})", "privacyPage"},
      {R"({"feedbackAddress": "help.studio.test"})", "feedbackAddress"},
      {R"({"feedbackAddress": "help@studio.test\nBcc: all@studio.test"})", "feedbackAddress"},
      {R"({"gameServer": "https://play.studio.test"})", "gameServer"},
      {R"({"gameServerCertificates": ""})", "gameServerCertificates"},
      {R"({"remote": {"AdCount": "6"}})", "AdCount"},
      {R"({"remote": {"AdCount": 0}})", "AdCount"},
      {R"({"remote": {"AdCount": 4294967296}})", "AdCount"},
      {R"({"remote": {"AdCount": 2.5}})", "AdCount"},
      {R"({"remote": [6]})", "remote"},
      {R"({"lanRoomPort": 0})", "lanRoomPort"},
      {R"({"lanBeaconPort": 65536})", "lanBeaconPort"},
      {R"({"lanBeaconPort": "47801"})", "lanBeaconPort"},
      {R"({"lanBeaconAddress": "256.0.0.1"})", "lanBeaconAddress"},
      {R"({"lanBeaconAddress": "10.0.0"})", "lanBeaconAddress"},
      {R"({"lanBeaconAddress": "host.local"})", "lanBeaconAddress"},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.json);
    // A good value beside the bad one is still read.
    nlohmann::json document = nlohmann::json::parse(bad.json);
    // Dumping the parsed document keeps the bad value as it was, so the file differs from the row
    // just by this added key.
    document["videoAdUnit"] = "video-9";
    const OperatorSettings settings = LoadFrom(document.dump());
    EXPECT_TRUE(log_.Has(spdlog::level::err, "settings", bad.key)) << log_.Text();
    EXPECT_EQ(settings.videoAdUnitId, "video-9");
    // The rest is compared in each case, so a bad value can neither slip into its own setting nor
    // disturb a neighbour.
    EXPECT_EQ(settings.gameId, builtIn.gameId);
    EXPECT_EQ(settings.coinsBoardId, builtIn.coinsBoardId);
    EXPECT_EQ(settings.storePage, builtIn.storePage);
    EXPECT_EQ(settings.privacyPage, builtIn.privacyPage);
    EXPECT_EQ(settings.feedbackAddress, builtIn.feedbackAddress);
    EXPECT_EQ(settings.gameServerAddress, builtIn.gameServerAddress);
    EXPECT_EQ(settings.remoteIntegers, builtIn.remoteIntegers);
    EXPECT_EQ(settings.lanRoomPort, builtIn.lanRoomPort);
    EXPECT_EQ(settings.lanBeaconPort, builtIn.lanBeaconPort);
    EXPECT_EQ(settings.lanBeaconAddress, builtIn.lanBeaconAddress);
  }
}

TEST_F(OperatorSettingsTest, AnUnknownKeyIsReportedAsAWarningAndIgnored) {
  // Differs from storePage only in the case of one letter, so keys are matched exactly. The value
  // itself is well formed, which leaves the key as the reason it is ignored.
  const OperatorSettings settings = LoadFrom(R"({"storepage": "https://store.test/bj"})");
  EXPECT_TRUE(log_.Has(spdlog::level::warn, "storepage", "not a setting")) << log_.Text();
  EXPECT_EQ(settings.storePage, OperatorSettings{}.storePage);
}

}  // namespace
}  // namespace services
