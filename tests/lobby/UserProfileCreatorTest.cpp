/*
 * Checks how a picture reference and a name become the player's profile in GameData. A reference
 * of one digit picks from nine avatars, an empty one uses the number in the store, and a longer
 * one is fetched as an address while the frames go on. Where no avatar fits, a random one is
 * chosen and its number stored under AVTINDEX, so the next set-up finds it again. The fixture's
 * constructor loads the scene, which leaves the component ready before a test calls
 * SetUserProfile.
 */
#include "lobby/UserProfileCreator.h"

#include "lobby/MenuFixture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace lobby::testing {
namespace {

using core::GameData;

constexpr int kAvatarCount = 9;
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kAddress = "https://pics.test/me.png";

class UserProfileCreatorTest : public MenuFixture {
 protected:
  UserProfileCreatorTest() {
    engine.RegisterScene("Profile", [this](engine::Engine& e) {
      profile_ = &e.CreateObject("Profile").AddComponent<UserProfileCreator>();
      for (int number = 1; number <= kAvatarCount; ++number) {
        profile_->Avatars.push_back(engine::MakeSprite("Avatar" + std::to_string(number)));
      }
    });
    engine.LoadFirstScene("Profile");
  }

  UserProfileCreator& Profile() { return *profile_; }
  // Avatar numbers count from 1 and the list from 0, so number 9 is at index 8; at() throws for a
  // number outside the list.
  engine::SpriteRef Avatar(int number) { return profile_->Avatars.at(number - 1); }
  int StoredAvatar() { return engine.Preferences().GetInt("AVTINDEX"); }

 private:
  // Belongs to the scene's object; set by the builder when the constructor loads the scene.
  UserProfileCreator* profile_ = nullptr;
};

TEST_F(UserProfileCreatorTest, AFreshStoreGetsARandomAvatarThatTheNextSetUpKeeps) {
  engine.Preferences().SetInt("CoinsCount", 1234);
  engine.Preferences().SetInt("DiamondsCount", 7);
  engine.Preferences().SetInt("TotalGameCount", 120);
  engine.Preferences().SetInt("wonCount", 30);

  Profile().SetUserProfile("", "");

  // The first set-up leaves "0" as the reference although an avatar was picked; the second one,
  // below, finds the stored number and puts that in its place.
  EXPECT_EQ(GameData::ImgUrl, "0");
  const int picked = StoredAvatar();
  ASSERT_GE(picked, 1);
  ASSERT_LE(picked, kAvatarCount);
  EXPECT_EQ(GameData::PlayerPhoto, Avatar(picked));
  EXPECT_EQ(GameData::PlayerName, "Guest");
  EXPECT_EQ(GameData::PlayerBalence, 1234);
  EXPECT_EQ(GameData::DiamondCount, 7);
  EXPECT_EQ(GameData::NumberofGamesPlayed, 120);
  EXPECT_EQ(GameData::PlayerWonCount, 30);
  EXPECT_EQ(GameData::GamePlayerLevel, 120 / GameData::LevelRate);

  // Cleared so that the avatar seen afterwards must come from the second set-up.
  GameData::PlayerPhoto = nullptr;
  Profile().SetUserProfile("", "");
  EXPECT_EQ(GameData::ImgUrl, std::to_string(picked));
  EXPECT_EQ(GameData::PlayerPhoto, Avatar(picked));
  EXPECT_EQ(StoredAvatar(), picked);
}

TEST_F(UserProfileCreatorTest, AnEmptyNameBecomesTheDevicesNameOrGuest) {
  const struct {
    const char* given;
    const char* deviceName;
    const char* shown;
  } cases[] = {
      {"", "<unknown>", "Guest"},
      {"", "Kitchen Tablet", "Kitchen Tablet"},
      {"Ann", "Kitchen Tablet", "Ann"},
  };
  // A given name wins over the device's. The device's name fills in for an empty one, unless it is
  // the unknown marker of the first row, which yields Guest.
  for (const auto& row : cases) {
    device->SetName(row.deviceName);
    Profile().SetUserProfile("3", row.given);
    EXPECT_EQ(GameData::PlayerName, row.shown) << row.given << " on " << row.deviceName;
  }
}

TEST_F(UserProfileCreatorTest, ANumberedAvatarIsShownWithoutTouchingTheStore) {
  // A stored number different from the requested one shows that 5 is displayed while 2 stays in
  // the store.
  engine.Preferences().SetInt("AVTINDEX", 2);
  Profile().SetUserProfile("5", "Ann");
  EXPECT_EQ(GameData::PlayerPhoto, Avatar(5));
  EXPECT_EQ(GameData::ImgUrl, "5");
  EXPECT_EQ(StoredAvatar(), 2);
}

// Every reference the list cannot show falls back to a random avatar, which is stored.
TEST_F(UserProfileCreatorTest, ReferencesTheListCannotShowFallBackToARandomAvatar) {
  const struct {
    const char* name;
    int avatarNumber;
  } numbers[] = {{"past the end", kAvatarCount + 1}, {"negative", -4}, {"zero", 0}};
  for (const auto& row : numbers) {
    // With the key left in place, a number stored by the previous row could pass the check below.
    engine.Preferences().DeleteKey("AVTINDEX");
    const engine::SpriteRef shown = Profile().GetAvatar(row.avatarNumber);
    ASSERT_GE(StoredAvatar(), 1) << row.name;
    EXPECT_EQ(shown, Avatar(StoredAvatar())) << row.name;
  }

  for (const char* reference : {"x", "-", " "}) {
    engine.Preferences().DeleteKey("AVTINDEX");
    Profile().SetUserProfile(reference, "Ann");
    ASSERT_GE(StoredAvatar(), 1) << '"' << reference << '"';
    EXPECT_EQ(GameData::PlayerPhoto, Avatar(StoredAvatar())) << '"' << reference << '"';
  }
}

TEST_F(UserProfileCreatorTest, AStoredNumberPastTheListIsReplacedEverywhere) {
  // 15 is beyond the nine avatars, so it must be replaced in the store and in ImgUrl alike.
  engine.Preferences().SetInt("AVTINDEX", 15);
  Profile().SetUserProfile("", "");
  const int picked = StoredAvatar();
  ASSERT_GE(picked, 1);
  ASSERT_LE(picked, kAvatarCount);
  EXPECT_EQ(GameData::PlayerPhoto, Avatar(picked));
  // One digit, so no screen takes the reference for an address.
  EXPECT_EQ(GameData::ImgUrl, std::to_string(picked));
  EXPECT_TRUE(pictures->Requested().empty());
}

TEST_F(UserProfileCreatorTest, ADownloadedPictureArrivesWithoutHoldingUpTheFrames) {
  pictures->Serve(kAddress, testing_pictures::PngBytes(128, 128));
  pictures->SetHeld(true);
  const engine::SpriteRef before = engine::MakeSprite("Before");
  GameData::PlayerPhoto = before;

  Profile().SetUserProfile(kAddress, "Ann");
  EXPECT_EQ(GameData::ImgUrl, kAddress);
  engine.Advance(0.5);
  EXPECT_EQ(GameData::PlayerPhoto, before);  // still waiting; the frames went on

  pictures->ReleaseHeld();
  engine.Step(kFrame);
  ASSERT_NE(GameData::PlayerPhoto, nullptr);
  EXPECT_EQ(GameData::PlayerPhoto->name, kAddress);
  // 128 pixels come out as 1.28 units, at 100 pixels to the unit.
  EXPECT_FLOAT_EQ(GameData::PlayerPhoto->width, 1.28f);
}

TEST_F(UserProfileCreatorTest, AFailedDownloadLeavesThePictureAsItWas) {
  pictures->Serve("https://pics.test/page.html", "<html>Not Found</html>");
  const struct {
    const char* name;
    const char* address;
  } cases[] = {
      {"nothing at the address", "https://pics.test/missing.png"},
      {"an answer that is no picture", "https://pics.test/page.html"},
      {"two digits, taken for an address", "10"},
  };
  for (const auto& row : cases) {
    // A new sprite per row, so the comparison detects a replacement made by this very case.
    const engine::SpriteRef before = engine::MakeSprite("Before");
    GameData::PlayerPhoto = before;
    Profile().SetUserProfile(row.address, "Ann");
    engine.Advance(0.2);
    EXPECT_EQ(GameData::PlayerPhoto, before) << row.name;
    EXPECT_EQ(GameData::ImgUrl, row.address) << row.name;
  }
  // One request per row: "10" was really sent for as an address and not read as an avatar number.
  EXPECT_EQ(pictures->Requested().size(), 3U);
}

}  // namespace
}  // namespace lobby::testing
