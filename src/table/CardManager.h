// The table's card source. In single player it builds the shoe of five 52-card decks once
// per table scene, lends cards to hands and takes them all back at every reset; at a shared
// table it makes cards on demand from card ids (1 to 52) and owns none of them. One per
// table scene; it never scores cards or decides who receives them.
//
// In single player it is also the dealer of the fair shoe: before betting opens it draws the
// round's server seed and publishes its commitment to the table's FairRoundCheck, takes that
// phone's client seed at the round's first draw, lends for each draw a pooled card of the id
// the scheme gives, and reveals the seed when the round ends.
#pragma once

#include "core/GameEnums.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"
#include "fair/FairShoe.h"
#include "fair/RoundProof.h"
#include "table/Card.h"

#include <optional>
#include <string>
#include <vector>

namespace table {

class CardManager : public engine::Component {
 public:
  static constexpr int kDecksInShoe = 5;
  static constexpr int kRanksPerSuit = 13;
  static constexpr int kCardsPerDeck = 52;

  // Face pictures of one suit in rank order: entry 0 the ace ... entry 12 the king.
  std::vector<engine::SpriteRef> IspadeCards;
  std::vector<engine::SpriteRef> ClaverCards;
  std::vector<engine::SpriteRef> DiamondCards;
  std::vector<engine::SpriteRef> HeartCards;
  std::vector<engine::Weak<Card>> AllCards;             // the shoe: pooled cards free to draw
  std::vector<engine::Weak<Card>> UsingCards;           // pooled cards lent to hands this round
  std::vector<int> GameCardIndexs;                      // shared table: card ids not yet dealt
  engine::Template DummyCard;                           // every card is a copy of it
  engine::Weak<engine::GameObject> HolderTrans;         // "CardHolder", parent of the pooled cards
  float CardDepth = 0.0f;                               // reset with the shoe; nothing reads it
  engine::Weak<engine::GameObject> CardBirthTransfrom;  // the deck point
  engine::Weak<engine::GameObject> CardDeathTransfrom;  // the discard point

  static CardManager* Reference();

  // Fills a manager with the default table content for runs without a scene file: 13
  // pictures per suit named "Ispade1" ... "Heart13", the back "CardBack" (0.7 x 1.0 world
  // units), a card template with its "CardSprite" child, flip animation and Card component,
  // and the deck and discard points.
  static void AddDefaultContent(CardManager& manager, engine::GameObject* deckPoint,
                                engine::GameObject* discardPoint);

  void Start() override;  // builds the shoe and opens the first round

  Card* GetRandomCard();   // the fair shoe's next card; nullptr (logged) when none is left
  void RestoreAllCards();  // also opens the next round with a fresh server seed
  Card* CreateCardWithIndex(int cardId);  // nullptr (logged) for ids outside 1 to 52
  Card* CreateMultiplayerRandomCard();    // the pool's next id; nullptr (logged) when none
  void TakeGameCardIndex(int cardId);     // another phone dealt it: it leaves the pool
  void SetGameCardIndexs(std::vector<int> gameCards);
  // Null for a suit outside 1 to 4, and (logged) for a rank outside the suit's list.
  engine::SpriteRef GetCardSprite(core::TypeofCard suit, int rank) const;
  static int CalCulateCardValue(int rank);

  // The bets are in: the round's draws take the table's client seed as it stands now.
  void CloseBets() { RoundShoe(); }
  // The commitment of the round now open (hex SHA-256 of its server seed).
  const std::string& RoundCommitment() const { return commit_; }
  // The round's seed, client seed and the ids drawn so far; read when the round ends.
  fair::RoundProof RevealRound() const;
  // The ids of the cards lent this round, read from the cards themselves, in lending order.
  std::vector<int> LentCardIds() const;
  static int CardId(const Card& card);  // (suit - 1) x 13 + rank
  // Test tables decide their cards: the round's next draws give these ids (see
  // fair::FairShoe::StackNextDraws; the round then fails the phone's check).
  bool StackNextDraws(const std::vector<int>& ids) { return RoundShoe().StackNextDraws(ids); }

 private:
  using PictureList = std::vector<engine::SpriteRef> CardManager::*;
  static PictureList SuitPictures(core::TypeofCard suit);  // null for no suit

  Card* MakeCard();  // a copy of DummyCard at the world origin; nullptr (logged) if it has no Card
  engine::Vector3 DeckPoint() const;
  void OpenRound();
  // Made when the bets close (or at the round's first draw), with the phone's client seed.
  fair::FairShoe& RoundShoe();
  void Shelve(Card& card);  // puts a pooled card in the shoe

  fair::ServerSeed serverSeed_{};
  std::string commit_;
  std::optional<fair::FairShoe> shoe_;
  std::vector<int> shelvedIds_;  // the card id of each entry of AllCards, at the same index
};

}  // namespace table
