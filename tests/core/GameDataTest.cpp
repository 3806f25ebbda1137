/*
 * Checks the numbers and names of the game's enumerations, and the reset, capture and restore of
 * GameData. Its values are static and shared by the whole process, so the tests set them, call one
 * of those operations and read them back.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(GameDataTest, EnumerationNumbersAreTheContract) {
  EXPECT_EQ(static_cast<int>(PlayerStatus::Insured), 11);
  EXPECT_EQ(static_cast<int>(PlayerStatus::Wasted), 10);
  // Dealer and player states share a number here, so a change to one enumeration must be matched
  // in the other.
  EXPECT_EQ(static_cast<int>(DealerStatus::Busted), static_cast<int>(PlayerStatus::Busted));
  EXPECT_EQ(static_cast<int>(ChipType::OneMillion), 1000000);
  EXPECT_EQ(static_cast<int>(GameStatus::AssemblingCards), 5);
  EXPECT_EQ(static_cast<int>(TypeofCard::Heart), 4);
  EXPECT_EQ(EnumName(PlayerStatus::FiveDragons), "FiveDragons");
  EXPECT_EQ(EnumName(TypeofCard::Claver), "Claver");
  EXPECT_EQ(EnumName(ChipType::FiveThousand), "FiveThousand");
}

TEST(GameDataTest, ResetRestoresTheInitialValuesOfARun) {
  GameData::CurrentGameType = GameType::Multiplayer;
  GameData::PlayerName = "";
  GameData::PlayerBalence = 5;
  GameData::SelectedLevelData = {100, 10000000, LevelType::Novice};
  GameData::ResetToInitialValues();
  EXPECT_EQ(GameData::CurrentGameType, GameType::SinglePlayer);
  EXPECT_FALSE(GameData::PlayerName.has_value()) << "no value, which differs from empty";
  EXPECT_EQ(GameData::PlayerBalence, 0);
  EXPECT_EQ(GameData::SelectedLevelData.MinimumBetAmount, 0);
  EXPECT_EQ(GameData::LevelRate, 50);
  EXPECT_EQ(GameData::PlayerTurnTime, 5);
}

TEST(GameDataTest, TwoTablesInOneProcessKeepTheirOwnValues) {
  GameData::ResetToInitialValues();
  GameData::PlayerName = "first";
  GameData::PlayerBalence = 700;
  GameData::RoomID = 3;
  // Capture must copy the values: the reset and the writes below would otherwise change what first
  // holds.
  const GameData::Values first = GameData::Capture();
  GameData::ResetToInitialValues();
  GameData::PlayerName = "second";
  GameData::AdNvideoFocusOut = true;
  const GameData::Values second = GameData::Capture();

  GameData::Restore(first);
  EXPECT_EQ(GameData::PlayerName, "first");
  EXPECT_EQ(GameData::PlayerBalence, 700);
  EXPECT_EQ(GameData::RoomID, 3);
  // Restoring replaces the whole set. The flag was raised after first was captured, so it must
  // drop again.
  EXPECT_FALSE(GameData::AdNvideoFocusOut);
  GameData::Restore(second);
  EXPECT_EQ(GameData::PlayerName, "second");
  EXPECT_EQ(GameData::PlayerBalence, 0);
  EXPECT_TRUE(GameData::AdNvideoFocusOut);
  // Leaves the shared values at their initial state for whichever test runs next.
  GameData::ResetToInitialValues();
}

}  // namespace
}  // namespace core
