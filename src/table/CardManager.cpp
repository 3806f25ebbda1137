/*
 * Builds the single-player shoe from pooled card objects, lends one per draw and takes the lent
 * ones back between rounds; for shared tables it makes separate cards from ids. AllCards and
 * shelvedIds_ run in parallel, so an id drawn by the fair shoe leads to a pooled card at the same
 * index. A round goes through OpenRound, then RoundShoe at the close of bets or the first draw,
 * then the draws, and RestoreAllCards starts the next. The commitment is out before the client
 * seed is asked for, and the proof of the round rests on that order.
 */
#include "table/CardManager.h"

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/Log.h"
#include "engine/MissingPiece.h"
#include "engine/SpriteRenderer.h"
#include "fair/SeedSource.h"
#include "table/FairRoundCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace table {
namespace {

// Decides only the order in which the pool is filled; card ids come from the enum values through
// CardId, so reordering this list changes no id.
constexpr std::array kSuitsInShoeOrder{core::TypeofCard::Ispade, core::TypeofCard::Claver,
                                       core::TypeofCard::Diamond, core::TypeofCard::Heart};
constexpr float kDefaultCardWidth = 0.7f;   // world units
constexpr float kDefaultCardHeight = 1.0f;  // world units
constexpr double kFlipLength = 0.3;         // seconds
constexpr const char* kSpadeLayer = "MiddleGround";

// Squeezes the card to its edge and back; the picture changes while it is edge-on.
engine::AnimationClip MakeFlipClip(Card& card) {
  // The x scale runs 1, 0, 1 at 0, 0.15 and 0.3 seconds. Ending at full scale leaves the card as
  // wide as it began.
  engine::AnimationTrack squeeze{engine::AnimatedProperty::LocalScale,
                                 {{0.0, {1.0f, 1.0f, 1.0f}},
                                  {kFlipLength / 2, {0.0f, 1.0f, 1.0f}},
                                  {kFlipLength, {1.0f, 1.0f, 1.0f}}}};
  // Fires at 0.15 seconds, when the width is 0 and a change of picture can't be seen.
  engine::AnimationEvent edgeOn{kFlipLength / 2, [flipped = engine::Weak<Card>(card)] {
                                  if (Card* target = flipped.Get()) {
                                    target->CardIsFlipped();
                                  }
                                }};
  return {Card::kFlipClip, kFlipLength, {std::move(squeeze)}, {std::move(edgeOn)}};
}

// The card is added before the animation because its flip clip holds a handle to that very card;
// each copy therefore gets a clip of its own.
void BuildDefaultCard(engine::GameObject& object, const engine::SpriteRef& back) {
  engine::GameObject& picture = object.GetEngine().CreateObject(Card::kSpriteChild, &object);
  picture.AddComponent<engine::SpriteRenderer>();
  Card& card = object.AddComponent<Card>();
  card.CardBack = back;
  object.AddComponent<engine::Animation>().AddClip(MakeFlipClip(card));
}

}  // namespace

CardManager* CardManager::Reference() {
  return engine::Engine::Current().SceneReference<CardManager>();
}

// Has to run before Start, which reads both the picture lists and the template. A second call
// replaces the pictures instead of doubling them.
void CardManager::AddDefaultContent(CardManager& manager, engine::GameObject* deckPoint,
                                    engine::GameObject* discardPoint) {
  for (core::TypeofCard suit : kSuitsInShoeOrder) {
    const PictureList list = SuitPictures(suit);
    if (list == nullptr) {
      continue;  // no suit, no pictures
    }
    std::vector<engine::SpriteRef>& pictures = manager.*list;
    pictures.clear();
    // Ranks count from 1 and entries from 0, so "Ispade1" is entry 0 and rank 13 is entry 12.
    for (int rank = 1; rank <= kRanksPerSuit; ++rank) {
      pictures.push_back(engine::MakeSprite(fmt::format("{}{}", core::EnumName(suit), rank),
                                            kDefaultCardWidth, kDefaultCardHeight));
    }
  }
  engine::SpriteRef back = engine::MakeSprite("CardBack", kDefaultCardWidth, kDefaultCardHeight);
  manager.DummyCard = {"DummyCard",
                       [back](engine::GameObject& object) { BuildDefaultCard(object, back); }};
  manager.CardBirthTransfrom = deckPoint;
  manager.CardDeathTransfrom = discardPoint;
}

// With full picture lists this makes 5 x 4 x 13 = 260 cards; a suit with a shorter list gives
// fewer.
void CardManager::Start() {
  engine::GameObject& holder = GetEngine().CreateObject("CardHolder");
  HolderTrans = holder;
  for (int pass = 0; pass < kDecksInShoe; ++pass) {
    for (core::TypeofCard suit : kSuitsInShoeOrder) {
      const PictureList list = SuitPictures(suit);
      if (list == nullptr) {
        continue;  // no suit, no pictures
      }
      const std::vector<engine::SpriteRef>& pictures = this->*list;
      for (std::size_t k = 0; k < pictures.size(); ++k) {
        Card* card = MakeCard();
        if (card == nullptr) {
          return;  // a template without a card would fail 260 times; once is enough
        }
        const int rank = static_cast<int>(k) + 1;
        card->CardValue = CalCulateCardValue(rank);
        card->CardType = suit;
        card->CardIndex = rank;
        card->Setparent(&holder);
        card->ChageSprite(pictures[k]);
        card->SetCardStatusTo(false);
        card->GetGameObject().SetName(fmt::format("{}{}", core::EnumName(suit), rank));
        if (engine::SpriteRenderer* renderer = card->SpRender.Get();
            renderer != nullptr && suit == core::TypeofCard::Ispade) {
          renderer->SetSortingLayer(kSpadeLayer);
        }
        // Comes after CardType and CardIndex are set, since the shelved id is worked out from them
        // at this moment.
        Shelve(*card);
      }
    }
  }
  OpenRound();
}

// The fair shoe decides the id and the pool only supplies an object for it. The card leaves both
// pool lists, joins UsingCards and starts its move from the deck point.
Card* CardManager::GetRandomCard() {
  const int id = RoundShoe().Draw();
  if (id == 0) {
    engine::Log().error("the shoe is empty: no card to draw");
    return nullptr;
  }
  // Up to five pooled cards share an id; the first one found will do, as they differ in nothing
  // the rules read.
  const auto shelved = std::find(shelvedIds_.begin(), shelvedIds_.end(), id);
  if (shelved == shelvedIds_.end()) {
    engine::Log().error("no pooled card of id {} is left in the shoe", id);
    return nullptr;
  }
  // One index serves both lists. Erasing from one alone would shift the later ids off their cards.
  const auto index = shelved - shelvedIds_.begin();
  Card* card = AllCards[static_cast<std::size_t>(index)].Get();
  AllCards.erase(AllCards.begin() + index);
  shelvedIds_.erase(shelved);
  // Tested after the entry has left both lists, so a dead handle is not found again by a later
  // draw.
  if (card == nullptr) {
    engine::Log().error("a pooled card was destroyed while in the shoe");
    return nullptr;
  }
  UsingCards.emplace_back(card);
  card->SetCardStatusTo(true);
  // The scale and the start point are set before the deal move is triggered, because the move sets
  // out from them.
  card->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  card->CardBirthPosition = DeckPoint();
  // The card keeps its place among the pooled ones: a deal hands it to a hand at once, and
  // putting it last would walk and shift the 260 cards for nothing at every draw.
  card->TriggerAssemblingAnimattion(0.0f);
  return card;
}

// Returns the lent cards to the pool and then opens the next round, so anything needed from the
// old round, such as RevealRound, must be read before. A destroyed card is skipped and not
// replaced.
void CardManager::RestoreAllCards() {
  CardDepth = 0.0f;
  for (const engine::Weak<Card>& lent : UsingCards) {
    Card* card = lent.Get();
    if (card == nullptr) {
      continue;
    }
    // Steps already due are taken on the old transform first; otherwise they would be worked out
    // later from the new scale and parent.
    card->SettleMove();
    card->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    card->Setparent(HolderTrans.Get());
    card->AlreadyChecked = false;
    card->CardBirthPosition = DeckPoint();
    Shelve(*card);
  }
  UsingCards.clear();
  OpenRound();
}

// The inverse of CardId. The card joins neither AllCards nor UsingCards, so RestoreAllCards does
// not touch it; the participant's reset destroys it.
Card* CardManager::CreateCardWithIndex(int cardId) {
  if (cardId < 1 || cardId > kCardsPerDeck) {
    engine::Log().warn("no card has the id {} (ids run from 1 to {})", cardId, kCardsPerDeck);
    return nullptr;
  }
  // Adding 12 before dividing keeps a king in its own suit: id 26 gives 38 / 13 = 2 and remainder
  // 0, so suit 2, rank 13; id 27 gives suit 3, rank 1.
  const auto suit = static_cast<core::TypeofCard>((cardId + kRanksPerSuit - 1) / kRanksPerSuit);
  const int remainder = cardId % kRanksPerSuit;
  const int rank = remainder == 0 ? kRanksPerSuit : remainder;
  Card* card = MakeCard();
  if (card == nullptr) {
    return nullptr;
  }
  card->ChageSprite(GetCardSprite(suit, rank));
  card->CardBirthPosition = DeckPoint();
  card->CardType = suit;
  card->CardValue = CalCulateCardValue(rank);
  card->CardIndex = rank;
  card->CardIDInDeck = cardId;
  card->GetGameObject().SetAsLastSibling();
  return card;
}

Card* CardManager::CreateMultiplayerRandomCard() {
  // The room is expected to keep ids in stock; running out deals nothing rather than guess.
  if (GameCardIndexs.empty()) {
    engine::Log().error("no card ids left to deal at this table");
    return nullptr;
  }
  // The host shuffled the pool and every phone holds it in the same order, so the next id
  // is the one the host expects this table to deal.
  Card* card = CreateCardWithIndex(GameCardIndexs.front());
  // The id goes even when no card came of it, so one bad id can't hold up those behind it.
  GameCardIndexs.erase(GameCardIndexs.begin());
  return card;
}

// Removes one entry at most, so further copies of the same id stay in the pool. An id that is not
// there changes nothing.
void CardManager::TakeGameCardIndex(int cardId) {
  if (auto dealt = std::find(GameCardIndexs.begin(), GameCardIndexs.end(), cardId);
      dealt != GameCardIndexs.end()) {
    GameCardIndexs.erase(dealt);
  }
}

void CardManager::SetGameCardIndexs(std::vector<int> gameCards) {
  GameCardIndexs = std::move(gameCards);
}

engine::SpriteRef CardManager::GetCardSprite(core::TypeofCard suit, int rank) const {
  const PictureList list = SuitPictures(suit);
  if (list == nullptr) {
    return nullptr;
  }
  const std::vector<engine::SpriteRef>& pictures = this->*list;
  // The lower bound is tested first, because the cast would turn a negative rank into a huge
  // number.
  if (rank < 1 || static_cast<std::size_t>(rank) > pictures.size()) {
    engine::Log().error("no {} picture for rank {}", core::EnumName(suit), rank);
    return nullptr;
  }
  return pictures[static_cast<std::size_t>(rank) - 1];
}

// Ace 11, ranks 2 to 9 at face value, and 10 to 13 all 10.
int CardManager::CalCulateCardValue(int rank) {
  if (rank == 1) {
    return 11;  // the hand rules count it as 1 when 11 would go over
  }
  return rank < 10 ? rank : 10;
}

// Answers a member pointer, so the static AddDefaultContent can apply it to the manager it is
// given and other methods to their own. Callers must test for null before using it.
CardManager::PictureList CardManager::SuitPictures(core::TypeofCard suit) {
  switch (suit) {
    case core::TypeofCard::Ispade:
      return &CardManager::IspadeCards;
    case core::TypeofCard::Claver:
      return &CardManager::ClaverCards;
    case core::TypeofCard::Diamond:
      return &CardManager::DiamondCards;
    case core::TypeofCard::Heart:
      return &CardManager::HeartCards;
    case core::TypeofCard::None:
      break;
  }
  return nullptr;
}

// An instance without a Card is destroyed again, so a faulty template leaves no stray object in
// the scene.
Card* CardManager::MakeCard() {
  engine::GameObject& object = GetEngine().Instantiate(DummyCard);
  Card* card = object.GetComponent<Card>();
  if (card == nullptr) {
    engine::Log().error("the card template \"{}\" makes no card", DummyCard.name);
    GetEngine().Destroy(object);
  }
  return card;
}

// Suit 2, rank 13 gives 1 x 13 + 13 = 26. It reads suit and rank, not CardIDInDeck, which stays 0
// on pooled cards.
int CardManager::CardId(const Card& card) {
  return (static_cast<int>(card.CardType) - 1) * kRanksPerSuit + card.CardIndex;
}

std::vector<int> CardManager::LentCardIds() const {
  std::vector<int> ids;
  ids.reserve(UsingCards.size());
  for (const engine::Weak<Card>& lent : UsingCards) {
    if (const Card* card = lent.Get()) {
      ids.push_back(CardId(*card));
    }
  }
  return ids;
}

// Changes nothing. Before the round's shoe exists, the client seed and the drawn ids stay empty.
fair::RoundProof CardManager::RevealRound() const {
  fair::RoundProof proof{commit_, fair::ToHex(serverSeed_), {}, {}};
  if (shoe_) {
    proof.clientSeed = shoe_->ClientSeed();
    proof.drawn = shoe_->Drawn();
  }
  return proof;
}

// The one place that adds to the pool; both lists grow together here, which keeps their indexes
// matched.
void CardManager::Shelve(Card& card) {
  AllCards.emplace_back(card);
  shelvedIds_.push_back(CardId(card));
}

void CardManager::OpenRound() {
  serverSeed_ = fair::NewServerSeed(GetEngine());
  commit_ = fair::CommitmentOf(serverSeed_);
  // Dropping the old shoe makes RoundShoe build the next one from the new seed; kept, it would go
  // on dealing the finished round.
  shoe_.reset();
  if (FairRoundCheck* phone = engine::Present(FairRoundCheck::Reference(), "FairRoundCheck")) {
    phone->NoteCommitment(commit_);
  }
}

// Whichever comes first, CloseBets, StackNextDraws or a draw, creates the shoe and so fixes the
// client seed for the round. Later calls answer the same shoe.
fair::FairShoe& CardManager::RoundShoe() {
  if (!shoe_) {
    FairRoundCheck* phone = engine::Present(FairRoundCheck::Reference(), "FairRoundCheck");
    shoe_.emplace(serverSeed_, phone != nullptr ? phone->HandOverClientSeed() : std::string());
  }
  return *shoe_;
}

engine::Vector3 CardManager::DeckPoint() const {
  const engine::GameObject* deck = CardBirthTransfrom.Get();
  return deck != nullptr ? deck->GetTransform().Position() : engine::Vector3{};
}

}  // namespace table
