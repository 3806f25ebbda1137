/*
 * Shows, fills and closes the high score popup in a running lobby and checks its rows, its sound
 * and its active state. Rows are added one at a time, and the popup's running index sets each
 * row's place and medal, while the rank text comes from the record. Closing takes time, so the
 * tests advance the clock to tell a popup that is closing from one that is hidden.
 */
#include "services/HighScorePopup.h"

#include "engine/AudioSource.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "lobby/LobbyFixture.h"
#include "services/HighScoreRow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services {
namespace {

using namespace std::chrono;

class HighScorePopupTest : public lobby::testing::LobbyFixture {
 protected:
  HighScorePopupTest() { StartLobbyOn(2025y / March / 10); }

  HighScorePopup& Popup() { return *engine.FindObjectOfType<HighScorePopup>(true); }
  engine::GameObject& Content() { return *Popup().Content.Get(); }

  // The score falls as the rank grows, so each record is distinct: rank 4 gives Player4 with 996
  // points. No photo is set.
  static HighScoreData Record(int rank) {
    HighScoreData record;
    record.PlayerName = "Player" + std::to_string(rank);
    record.PlayerRank = rank;
    record.PlayerScore = 1000 - rank;
    return record;
  }

  const HighScoreRow& RowAt(std::size_t index) {
    return *Content().Child(index).GetComponent<HighScoreRow>();
  }

  // The clip is compared as well, so another sound on the same source does not count.
  bool SoundPlaying() {
    const auto* sound = Popup().GetGameObject().GetComponent<engine::AudioSource>();
    return sound != nullptr && sound->IsPlaying() && sound->Clip() == Popup().PopupSound;
  }
};

TEST_F(HighScorePopupTest, TheFifthAndLaterRowsShowTheFourthMedal) {
  Popup().SetPopupStatusTo(true);
  for (int rank = 1; rank <= 7; ++rank) {
    Popup().CreateHighscoreRow(Record(rank));
  }
  ASSERT_EQ(Content().ChildCount(), 7u);
  const std::array<engine::SpriteRef, 4>& medals = Popup().Medals;
  // Four medals serve seven rows: the index follows the place up to 3 and stays there for the
  // fifth to seventh.
  const engine::SpriteRef expected[] = {medals[0], medals[1], medals[2], medals[3],
                                        medals[3], medals[3], medals[3]};
  const float step = Popup().RowHeight + Popup().Ypadding;
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const HighScoreRow& row = RowAt(i);
    EXPECT_EQ(row.Medal->GetSprite(), expected[i]);
    EXPECT_EQ(row.PlayerRank->GetText(), std::to_string(i + 1));
    EXPECT_EQ(row.PlayerNameLabel->GetText(), "Player" + std::to_string(i + 1));
    EXPECT_EQ(row.PlayerScore->GetText(), std::to_string(1000 - static_cast<int>(i) - 1));
    EXPECT_FALSE(row.PlayerImage->Enabled()) << "no photo";
    EXPECT_EQ(row.GetGameObject().GetTransform().LocalPosition(),
              (engine::Vector3{0.0f, -step * static_cast<float>(i), 0.0f}));
  }
  EXPECT_EQ(Popup().HighScoreIndex, 7);
}

TEST_F(HighScorePopupTest, ShowingItWhileShownOnlyPlaysTheSound) {
  Popup().SetPopupStatusTo(true);
  Popup().CreateHighscoreRow(Record(1));
  Popup().CreateHighscoreRow(Record(2));
  // Long enough for the sound of the first showing to end, so a sound heard below belongs to the
  // second call.
  engine.Advance(1.0);
  ASSERT_FALSE(SoundPlaying());

  Popup().SetPopupStatusTo(true);
  EXPECT_TRUE(SoundPlaying());
  EXPECT_EQ(Popup().HighScoreIndex, 2);
  EXPECT_EQ(Content().ChildCount(), 2u);
  EXPECT_TRUE(Popup().GetGameObject().ActiveSelf());
}

TEST_F(HighScorePopupTest, ClosingRunsTheClipBackAndAFreshShowingStartsAnEmptyList) {
  Popup().SetPopupStatusTo(true);
  Popup().CreateHighscoreRow(Record(1));
  engine.Advance(1.0);
  Popup().SetPopupStatusTo(false);
  EXPECT_TRUE(SoundPlaying());
  EXPECT_TRUE(Popup().GetGameObject().ActiveSelf()) << "closing";
  engine.Advance(1.0);
  EXPECT_FALSE(Popup().GetGameObject().ActiveSelf());

  Popup().SetPopupStatusTo(true);
  // The index restarts at once, while the old row is still a child until the frame ends; hence the
  // step before the children are counted.
  EXPECT_EQ(Popup().HighScoreIndex, 0);
  Popup().CreateHighscoreRow(Record(4));
  engine.Step(engine.FrameLength());  // the old row is destroyed at the frame's end
  ASSERT_EQ(Content().ChildCount(), 1u);
  EXPECT_EQ(RowAt(0).PlayerRank->GetText(), "4");
  EXPECT_EQ(RowAt(0).Medal->GetSprite(), Popup().Medals[0]) << "medals follow the place";
}

TEST_F(HighScorePopupTest, AShowingDuringTheClosingKeepsThePopup) {
  Popup().SetPopupStatusTo(true);
  engine.Advance(1.0);
  Popup().SetPopupStatusTo(false);
  // Falls inside the closing. The full second after the new showing then passes the moment at
  // which the closing would have hidden the popup.
  engine.Advance(0.1);
  Popup().SetPopupStatusTo(true);
  engine.Advance(1.0);
  EXPECT_TRUE(Popup().GetGameObject().ActiveSelf());
  EXPECT_TRUE(Popup().popupStatus);
}

TEST_F(HighScorePopupTest, ARowShowsTheRecordsPhoto) {
  Popup().SetPopupStatusTo(true);
  HighScoreData record = Record(1);
  record.Photo = engine::MakeSprite("Avatar3");
  Popup().CreateHighscoreRow(record);
  EXPECT_TRUE(RowAt(0).PlayerImage->Enabled());
  EXPECT_EQ(RowAt(0).PlayerImage->GetSprite(), record.Photo);
}

}  // namespace
}  // namespace services
