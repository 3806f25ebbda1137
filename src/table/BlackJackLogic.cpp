#include "table/BlackJackLogic.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "table/CardPlayer.h"
#include "table/PlayercardHolder.h"

#include <cstddef>
#include <optional>

namespace table {
namespace {

using core::PlayerStatus;

constexpr int kTwentyOne = 21;
constexpr int kDealerDrawsUpTo = 16;
constexpr int kAceDrop = 10;             // an ace counted as 1 instead of 11
constexpr std::size_t kFiveDragons = 5;  // cards that make a hand that did not go over

// The status of a hand standing at exactly 21 by counting its cards as they come.
PlayerStatus TwentyOneFor(std::size_t cards) {
  if (cards < 3) {
    return PlayerStatus::BlackJack;
  }
  return cards < kFiveDragons ? PlayerStatus::TwentyOne : PlayerStatus::FiveDragons;
}

// Counts aces as 1, at most two of them (one card adds at most one ace), until the hand is
// back at 21 or below. Returns the final status if the hand is busted or has just come down
// to exactly 21.
std::optional<PlayerStatus> SoftenAces(PlayercardHolder& hand) {
  for (int softened = 0; softened < 2; ++softened) {
    if (hand.AceCount <= 0) {
      return PlayerStatus::Busted;
    }
    hand.HandCardValue -= kAceDrop;
    --hand.AceCount;
    if (hand.HandCardValue <= kTwentyOne) {
      break;
    }
  }
  if (hand.HandCardValue == kTwentyOne) {
    return PlayerStatus::TwentyOne;
  }
  return std::nullopt;
}

void Count(Card& card, PlayercardHolder& hand) {
  if (card.AlreadyChecked) {
    return;
  }
  card.AlreadyChecked = true;
  if (card.CardIndex == 1) {
    ++hand.AceCount;
  }
  hand.HandCardValue += card.CardValue;
}

}  // namespace

BlackJackLogic* BlackJackLogic::Reference() {
  return engine::Engine::Current().SceneReference<BlackJackLogic>();
}

core::ProcessedResult BlackJackLogic::BustedorNotResult(Card* cardsPicked,
                                                        PlayercardHolder& playerHand) {
  const PlayerStatus entry = playerHand.HandStatus;
  if (cardsPicked == nullptr) {
    return {entry};
  }
  const std::size_t cards = playerHand.CardsGot.size();
  if (!cardsPicked->CardFlipped) {
    Count(*cardsPicked, playerHand);
    if (playerHand.HandCardValue == kTwentyOne) {
      return {TwentyOneFor(cards)};
    }
    if (playerHand.HandCardValue > kTwentyOne) {
      if (std::optional<PlayerStatus> settled = SoftenAces(playerHand); settled) {
        return {*settled};
      }
    }
  }
  // A judged card never reopens a hand that already has a status.
  if (entry != PlayerStatus::None) {
    return {entry};
  }
  return {cards >= kFiveDragons ? PlayerStatus::FiveDragons : PlayerStatus::None};
}

bool BlackJackLogic::CheckDealerStatus(CardPlayer& Dealer) {
  PlayercardHolder* hand = Dealer.CurrentHand();
  if (hand == nullptr) {
    return true;
  }
  const int value = hand->HandCardValue;
  const std::size_t cards = hand->CardsGot.size();
  bool stops = true;
  if (value == kTwentyOne) {
    if (cards <= 2) {
      hand->HandStatus = PlayerStatus::BlackJack;
    }
    Dealer.NextPlayerTurn = 1;
  } else if (value > kTwentyOne) {
    hand->HandStatus = PlayerStatus::Busted;
  } else if (value <= kDealerDrawsUpTo && Dealer.NextPlayerTurn == 0) {
    Dealer.PlaceMultipleCards();
    stops = false;
  }
  if (hand->HandStatus == PlayerStatus::None && cards >= kFiveDragons) {
    hand->HandStatus = PlayerStatus::FiveDragons;
    Dealer.NextPlayerTurn = 1;
    stops = true;  // the caller cancels a draw just scheduled
  }
  return stops;
}

void BlackJackLogic::CheckNormalPlayerStatus(
    PlayercardHolder& DealerHand, const std::vector<engine::Weak<CardPlayer>>& BettedPlayer) {
  const bool singlePlayer = core::GameData::CurrentGameType == core::GameType::SinglePlayer;
  const int dealerValue = DealerHand.HandCardValue;
  for (const auto& handle : BettedPlayer) {
    CardPlayer* player = handle.Get();
    if (player == nullptr) {
      continue;
    }
    for (PlayercardHolder* hand : player->PlayerHands) {
      if (hand->HandStatus != PlayerStatus::None && hand->HandStatus != PlayerStatus::TwentyOne) {
        continue;  // settled during play
      }
      const PlayerStatus dealerStatus = DealerHand.HandStatus;
      if (dealerStatus == PlayerStatus::BlackJack) {
        // Only the player's first open hand is insured.
        hand->HandStatus =
            player->PlayerTookedInsurence ? PlayerStatus::Insured : PlayerStatus::Failed;
        player->PlayerTookedInsurence = false;
      } else if (dealerStatus == PlayerStatus::FiveDragons) {
        hand->HandStatus = PlayerStatus::Failed;
      } else if (hand->HandCardValue > dealerValue) {
        hand->HandStatus = PlayerStatus::Won;
      } else if (hand->HandCardValue == dealerValue) {
        hand->HandStatus = PlayerStatus::Push;
        if (singlePlayer) {
          DealerHand.HandStatus = PlayerStatus::Push;
        }
      } else {
        hand->HandStatus =
            dealerStatus == PlayerStatus::Busted ? PlayerStatus::Won : PlayerStatus::Failed;
      }
    }
  }
}

}  // namespace table
