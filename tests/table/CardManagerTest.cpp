/*
 * Checks the shoe that the table draws from and the cards that are made from ids. A single-player
 * draw moves a card from AllCards to UsingCards, and RestoreAllCards brings the lent ones back.
 * Cards made from an id stand outside both lists, and a shared table uses up a list of ids
 * instead. The failing draws and lookups return null, and most of the tests also check the log
 * message.
 */
#include "TableFixture.h"
#include "support/LogCapture.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <set>

namespace table::testing {
namespace {

using core::TypeofCard;

// The copies of one exact card share a name, so a full shoe gives 52 names with a count of 5 each.
std::map<std::string, int> CountByName(const std::vector<engine::Weak<Card>>& cards) {
  std::map<std::string, int> counts;
  for (const auto& card : cards) {
    ++counts[card->GetGameObject().Name()];
  }
  return counts;
}

// An ace is worth 11 and the jack, queen and king 10, so rank 13 gives min(13, 10) = 10.
int ExpectedValue(int rank) { return rank == 1 ? 11 : std::min(rank, 10); }

using CardManagerTest = TableTest;

TEST_F(CardManagerTest, TheShoeHoldsFiveOfEachExactCardHiddenUnderTheCardHolder) {
  // 5 copies of 52 cards make 260.
  ASSERT_EQ(manager.AllCards.size(), 260u);
  EXPECT_TRUE(manager.UsingCards.empty());
  const auto counts = CountByName(manager.AllCards);
  EXPECT_EQ(counts.size(), 52u);
  EXPECT_TRUE(
      std::all_of(counts.begin(), counts.end(), [](const auto& c) { return c.second == 5; }));
  EXPECT_EQ(counts.count("Ispade1"), 1u);
  EXPECT_EQ(counts.count("Heart13"), 1u);

  const engine::GameObject* holder = manager.HolderTrans.Get();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Name(), "CardHolder");
  for (const auto& handle : manager.AllCards) {
    const Card& card = *handle.Get();
    const std::string& name = card.GetGameObject().Name();
    SCOPED_TRACE(name);
    // The object's name is the suit's enum name followed by the rank, as in "Heart13", and the
    // picture has the same name.
    EXPECT_EQ(name, fmt::format("{}{}", core::EnumName(card.CardType), card.CardIndex));
    EXPECT_EQ(card.CardValue, ExpectedValue(card.CardIndex));
    EXPECT_EQ(card.CardFace->name, name);
    EXPECT_EQ(card.SpRender->GetSprite(), card.CardFace);
    // Spades are sorted in a layer of their own, the other suits in "Default".
    EXPECT_EQ(card.SpRender->SortingLayer(),
              card.CardType == TypeofCard::Ispade ? "MiddleGround" : "Default");
    EXPECT_EQ(card.GetGameObject().Parent(), holder);
    EXPECT_FALSE(card.GetGameObject().ActiveSelf());
    EXPECT_FALSE(card.CardFlipped);
  }
}

TEST_F(CardManagerTest, DrawsLendCardsAndTheResetRefillsTheWholeShoe) {
  PlayercardHolder& hand = table.MakeHand({0.0f, -2.0f, 0.0f});
  for (int i = 0; i < 8; ++i) {
    Card* card = manager.GetRandomCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(card->GetCardPosition(), kDeckPoint)) << "a drawn card starts at the deck";
    hand.GetCard(card, true);
    // No card is judged in this test, so the mark is set by hand to give the reset something to
    // clear.
    card->AlreadyChecked = true;
  }
  // 260 - 8 = 252 cards remain, and the 8 drawn ones are listed as in use.
  EXPECT_EQ(manager.AllCards.size(), 252u);
  EXPECT_EQ(manager.UsingCards.size(), 8u);
  EXPECT_TRUE(std::none_of(manager.AllCards.begin(), manager.AllCards.end(), [&](const auto& c) {
    return std::find(manager.UsingCards.begin(), manager.UsingCards.end(), c) !=
           manager.UsingCards.end();
  })) << "a lent card is no longer in the shoe";

  manager.RestoreAllCards();
  ASSERT_EQ(manager.AllCards.size(), 260u);
  EXPECT_TRUE(manager.UsingCards.empty());
  // Checked along with the size, because 260 cards could still include a wrong mix of names.
  EXPECT_EQ(CountByName(manager.AllCards).size(), 52u);
  for (const auto& card : manager.AllCards) {
    EXPECT_FALSE(card->AlreadyChecked);
    EXPECT_EQ(card->GetGameObject().Parent(), manager.HolderTrans.Get());
  }
}

TEST_F(CardManagerTest, DrawingTheWholeShoeDealsEachExactCardFiveTimesThenNothing) {
  std::map<std::string, int> dealt;
  // Exactly as many draws as the shoe has cards, so the next draw finds it empty.
  for (const std::string& name : table.DrawNames(260)) {
    ++dealt[name];
  }
  EXPECT_EQ(dealt.size(), 52u);
  EXPECT_TRUE(std::all_of(dealt.begin(), dealt.end(), [](const auto& c) { return c.second == 5; }));
  // Capturing starts after the 260 good draws, so the message can come only from the failing one.
  platform::testing::LogCapture log;
  EXPECT_EQ(manager.GetRandomCard(), nullptr);
  EXPECT_TRUE(log.Has(spdlog::level::err, "shoe is empty"));
}

TEST(CardManagerSeedTest, ASeedReplaysTheSameDeal) {
  auto dealWithSeed = [](std::uint64_t seed) {
    // A new table for each call, so a repeated seed starts from a full shoe and its own random
    // stream.
    TestTable table(core::GameType::SinglePlayer, seed);
    return table.DrawNames(8);
  };
  const auto first = dealWithSeed(7);
  EXPECT_EQ(dealWithSeed(7), first);
  EXPECT_NE(dealWithSeed(8), first);
}

struct IdCase {
  int id;
  TypeofCard suit;
  int rank;
  int value;
  const char* face;
};

TEST_F(CardManagerTest, ACardIdGivesItsSuitRankValueAndFace) {
  // Ids run through the suits in blocks of 13, in the order Ispade, Claver, Diamond, Heart. Id 27
  // is 2 * 13 + 1, the ace of the third suit, and id 52 is 3 * 13 + 13, the king of the fourth.
  const IdCase cases[] = {
      {1, TypeofCard::Ispade, 1, 11, "Ispade1"},    {9, TypeofCard::Ispade, 9, 9, "Ispade9"},
      {10, TypeofCard::Ispade, 10, 10, "Ispade10"}, {13, TypeofCard::Ispade, 13, 10, "Ispade13"},
      {14, TypeofCard::Claver, 1, 11, "Claver1"},   {26, TypeofCard::Claver, 13, 10, "Claver13"},
      {27, TypeofCard::Diamond, 1, 11, "Diamond1"}, {39, TypeofCard::Diamond, 13, 10, "Diamond13"},
      {40, TypeofCard::Heart, 1, 11, "Heart1"},     {52, TypeofCard::Heart, 13, 10, "Heart13"},
  };
  for (const IdCase& c : cases) {
    SCOPED_TRACE(c.id);
    Card* card = manager.CreateCardWithIndex(c.id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->CardType, c.suit);
    EXPECT_EQ(card->CardIndex, c.rank);
    EXPECT_EQ(card->CardValue, c.value);
    EXPECT_EQ(card->CardIDInDeck, c.id);
    EXPECT_EQ(card->CardFace->name, c.face);
    EXPECT_EQ(card->SpRender->GetSprite(), card->CardFace);
    EXPECT_TRUE(Near(card->CardBirthPosition, kDeckPoint));
    EXPECT_EQ(card->GetGameObject().Parent(), nullptr) << "it belongs to no pool";
  }
  EXPECT_EQ(manager.AllCards.size(), 260u) << "cards made from ids leave the shoe alone";

  platform::testing::LogCapture log;
  // 0 and 53 lie just outside the valid range of 1 to 52.
  for (int id : {0, 53, -1}) {
    EXPECT_EQ(manager.CreateCardWithIndex(id), nullptr) << id;
  }
  EXPECT_TRUE(log.Has(spdlog::level::warn, "id 53"));
}

TEST_F(CardManagerTest, PicturesExistOnlyForRealSuitsAndRanks) {
  ASSERT_NE(manager.GetCardSprite(TypeofCard::Claver, 13), nullptr);
  EXPECT_EQ(manager.GetCardSprite(TypeofCard::Claver, 13)->name, "Claver13");
  EXPECT_EQ(manager.GetCardSprite(TypeofCard::None, 1), nullptr);
  // The cast makes a suit value that has no pictures, and the lookup must answer null instead of
  // reading past its data.
  EXPECT_EQ(manager.GetCardSprite(static_cast<TypeofCard>(5), 1), nullptr);
  platform::testing::LogCapture log;
  EXPECT_EQ(manager.GetCardSprite(TypeofCard::Heart, 0), nullptr);
  EXPECT_EQ(manager.GetCardSprite(TypeofCard::Heart, 14), nullptr);
  EXPECT_TRUE(log.Has(spdlog::level::err, "Heart", "rank 14"));
}

TEST_F(CardManagerTest, ASharedTableDealsEachRemainingIdOnce) {
  // These ids stand for Ispade5, Claver5 and Heart1 by the blocks of 13.
  manager.SetGameCardIndexs({5, 18, 40});
  std::set<int> dealt;
  for (int i = 0; i < 3; ++i) {
    Card* card = manager.CreateMultiplayerRandomCard();
    ASSERT_NE(card, nullptr);
    // The order of dealing is random, so the ids are gathered in a set. With three draws, a
    // repeated id would leave the set too small.
    dealt.insert(card->CardIDInDeck);
  }
  EXPECT_EQ(dealt, (std::set<int>{5, 18, 40}));
  // Each deal takes its id off the list, so the list is empty now and the next request has to
  // fail.
  EXPECT_TRUE(manager.GameCardIndexs.empty());
  platform::testing::LogCapture log;
  EXPECT_EQ(manager.CreateMultiplayerRandomCard(), nullptr);
  EXPECT_TRUE(log.Has(spdlog::level::err, "no card ids left"));
}

}  // namespace
}  // namespace table::testing
