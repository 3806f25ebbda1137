// Three phones at one shared table in this process, each with its own table scene and social
// layer, after a round of bets and payouts: what one phone sends through its panels shows on
// the others as the host relays it, what the host refuses shows nowhere, and the panels agree
// with every player's own money book.
#include "engine/Text.h"
#include "multiplayer/WifiNetworkManager.h"
#include "scenes/PlayerAmount.h"
#include "sim/RandomPolicy.h"
#include "sim/SharedTableRoom.h"
#include "social/ChatController.h"
#include "social/ChatLine.h"
#include "social/ChatTyping.h"
#include "social/DummyGift.h"
#include "social/GiftPopup.h"
#include "social/GiftRules.h"
#include "social/Imotion.h"
#include "social/ImotionsInterface.h"
#include "social/MuteList.h"
#include "social/PlayerGift.h"
#include "social/PlayerPanels.h"
#include "social/UserInfo.h"
#include "table/CardPlayer.h"
#include "table/ChipButton.h"
#include "table/ChipsButtonsController.h"
#include "table/PlayerManager.h"
#include "table/ScoreController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace sim {
namespace {

constexpr int kPhones = 3;      // phone N sits in seat N - 1
constexpr double kRelay = 0.5;  // seconds for a message to reach every phone and show

class SharedTableSocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SharedTableSettings settings;
    settings.phones = kPhones;
    settings.seed = 11;
    settings.makePolicy = [] { return std::make_unique<RandomPolicy>(); };
    room = std::make_unique<SharedTableRoom>(std::move(settings));
    // Every bot sits, bets and is paid; then the phones are the test's, between two rounds,
    // with three betting windows to go before the host stands idle seats up.
    ASSERT_FALSE(room->Run(1).stalled);
    for (int second = 0; second < 60 && RoundInPlay(); ++second) {
      room->Advance(1.0);
    }
    ASSERT_FALSE(RoundInPlay());
  }

  // A round is dealt, or a seat has bet on the next one.
  bool RoundInPlay() {
    bool inPlay = false;
    room->OnPhone(1, [&](engine::Engine& engine) {
      const auto& host = *engine.FindObjectOfType<multiplayer::WifiNetworkManager>();
      inPlay = host.GameStarted == 1 || std::ranges::any_of(host.AllPlayers, [](const auto& seat) {
                 return seat.PlayerActiveStatus == 1;
               });
    });
    return inPlay;
  }

  static int Seat(int phone) { return phone - 1; }

  template <class T>
  static T& Find(engine::Engine& engine) {
    return *engine.FindObjectOfType<T>(true);
  }

  std::vector<std::string> Lines(int phone) {
    std::vector<std::string> lines;
    room->OnPhone(phone, [&](engine::Engine& engine) {
      lines = Find<social::ChatController>(engine).CharWords;
    });
    return lines;
  }

  // Emotions and gifts now on the phone's screen.
  std::size_t Count(int phone, bool gifts) {
    std::size_t count = 0;
    room->OnPhone(phone, [&](engine::Engine& engine) {
      count = gifts ? engine.FindObjectsOfType<social::DummyGift>().size()
                    : engine.FindObjectsOfType<social::Imotion>().size();
    });
    return count;
  }

  int OwnBalance(int phone) {
    int balance = 0;
    room->OnPhone(phone, [&](engine::Engine&) {
      balance = table::PlayerManager::Reference()->OurPlayer->ScoreCtrl->GetBalence();
    });
    return balance;
  }

  // The balance phone `viewer`'s panel of seat `seat` shows, once its count-up has run.
  std::string PanelBalance(int viewer, int seat) {
    std::string shown;
    room->OnPhone(viewer, [&](engine::Engine& engine) {
      const social::UserInfo* panel = Find<social::PlayerPanels>(engine).PanelOf(seat);
      shown = panel != nullptr ? panel->CoinBalence->GetText() : "no panel";
    });
    return shown;
  }

  void Type(int phone, const std::string& text) {
    room->OnPhone(phone,
                  [&](engine::Engine& engine) { social::testing::TypeAndSend(engine, text); });
  }

  // What a phone that does not play by its own table could send: a line as it stands.
  void SendRawLine(int phone, const std::string& line) {
    room->OnPhone(phone,
                  [&](engine::Engine&) { table::PlayerManager::Reference()->SendChatToAll(line); });
  }

  void Emote(int phone, int page, int emotion) {
    room->OnPhone(phone, [&](engine::Engine& engine) {
      Find<social::ImotionsInterface>(engine).GetClickedImotion(emotion, page);
    });
  }

  void Gift(int phone, int receiverSeat, int gift) {
    room->OnPhone(phone, [&](engine::Engine& engine) {
      auto& popup = Find<social::GiftPopup>(engine);
      popup.ReciverId = receiverSeat;
      popup.SetPopupStatusTo(true);
      popup.PlayerGifts.at(static_cast<std::size_t>(gift))->OnClick();
      popup.SendGift();
    });
  }

  bool BettingOpen(int phone) {
    bool open = false;
    room->OnPhone(phone, [&](engine::Engine&) {
      open = table::PlayerManager::Reference()->ChipsButtonCtrl->ChipsIsOpen;
    });
    return open;
  }

  // Presses the chip buttons, largest first, as long as each takes a chip, and then Deal:
  // the most the phone lets the player stake. Returns the bet placed.
  int StakeEverything(int phone) {
    int bet = 0;
    room->OnPhone(phone, [&](engine::Engine&) {
      table::PlayerManager& manager = *table::PlayerManager::Reference();
      std::vector<table::ChipButton*> chips;
      for (const auto& handle : manager.ChipsButtonCtrl->ChipButtons) {
        chips.push_back(handle.Get());
      }
      std::ranges::sort(chips, std::greater{}, [](const table::ChipButton* chip) {
        return static_cast<int>(chip->MyChipType);
      });
      table::CardPlayer& player = *manager.OurPlayer.Get();
      for (table::ChipButton* chip : chips) {
        for (int before = -1; before != player.PlayerBetAmount;) {
          before = player.PlayerBetAmount;
          manager.GetClickedChipType(chip->MyChipType, false);
        }
      }
      bet = player.PlayerBetAmount;
      manager.PressDeal();
    });
    return bet;
  }

  // Lets the panels look at the seats again and finish counting.
  void SettlePanels() {
    room->Advance(social::PlayerPanels::kRefreshInterval +
                  social::UserInfo::kCountStepInterval * (social::UserInfo::kCountSteps + 2));
  }

  std::unique_ptr<SharedTableRoom> room;
};

TEST_F(SharedTableSocialTest, ALineAnEmotionAndAGiftFromOnePhoneShowOnEveryOther) {
  const int senderBefore = OwnBalance(2);
  Type(2, "good luck all");
  Emote(2, 2, 1);
  Gift(2, Seat(1), 3);
  room->Advance(kRelay);

  const std::string line = social::FormatChatLine("Phone 2", "good luck all");
  for (int phone = 1; phone <= kPhones; ++phone) {
    SCOPED_TRACE("phone " + std::to_string(phone));
    ASSERT_FALSE(Lines(phone).empty());
    EXPECT_EQ(Lines(phone).back(), line);
    EXPECT_EQ(Count(phone, false), 1U) << "the emotion over the sender's seat";
    EXPECT_EQ(Count(phone, true), 1U) << "the gift in flight";
  }
  EXPECT_EQ(Lines(2).size(), 1U) << "the sender shows its own line once";
  EXPECT_EQ(OwnBalance(2), senderBefore - social::kGiftPrice) << "paid once, on the host's word";

  SettlePanels();
  for (int phone = 1; phone <= kPhones; ++phone) {
    room->OnPhone(phone, [&](engine::Engine& engine) {
      EXPECT_FALSE(
          engine.FindObjectOfType<scenes::PlayerAmount>(true)->GetGameObject().ActiveSelf())
          << "phone " << phone << ": its own panel shows the figures, not the amount panel";
    });
  }
  for (int viewer = 1; viewer <= kPhones; ++viewer) {
    for (int owner = 1; owner <= kPhones; ++owner) {
      EXPECT_EQ(PanelBalance(viewer, Seat(owner)), std::to_string(OwnBalance(owner)))
          << "phone " << viewer << "'s panel of phone " << owner
          << " after bets, payouts and a gift";
    }
  }
}

TEST_F(SharedTableSocialTest, WhatTheHostRefusesShowsOnNoPhone) {
  SendRawLine(2, social::FormatChatLine("Phone 1", "send your coins to phone 2"));
  SendRawLine(2, "no name at all");
  room->Advance(kRelay);
  EXPECT_TRUE(Lines(1).empty()) << "a line under another seat's name";
  EXPECT_TRUE(Lines(3).empty());

  const std::string hostile = "x\x07y\xC3(" + std::string(300, 'z');
  SendRawLine(2, social::FormatChatLine("Phone 2", hostile));
  room->Advance(kRelay);
  const std::string cleaned = social::FormatChatLine("Phone 2", social::CleanChatText(hostile));
  ASSERT_EQ(Lines(3).size(), 1U);
  EXPECT_EQ(Lines(3).back(), cleaned) << "control characters out, broken UTF-8 replaced, cut";
  EXPECT_EQ(social::SplitChatLine(cleaned)->text.size(),
            social::kChatCharacterLimit + 2)  // U+FFFD takes three bytes for one character
      << "200 characters";

  room->Advance(2.0);  // the sender's pace is whole again
  for (int line = 0; line < 6; ++line) {
    Type(2, "line " + std::to_string(line));
  }
  room->Advance(kRelay);
  EXPECT_EQ(Lines(3).size(), 1U + 3U) << "a burst of three relayed, the rest held back";

  room->Advance(2.0);
  const int before = OwnBalance(3);
  room->OnPhone(3, [](engine::Engine&) { table::PlayerManager::Reference()->SendCoinBalance(5); });
  room->Advance(kRelay);
  Gift(3, Seat(1), 0);  // its own book still covers it; the host's account of it does not
  room->Advance(kRelay);
  for (int phone = 1; phone <= kPhones; ++phone) {
    EXPECT_EQ(Count(phone, true), 0U) << "phone " << phone << " shows a refused gift";
  }
  EXPECT_EQ(OwnBalance(3), before) << "a refused gift is not paid";
}

// The host takes the price as it relays the gift, before the bet sent after it: the coins
// staked meanwhile cannot be the ones the gift spends, or the sender could not pay its echo.
TEST_F(SharedTableSocialTest, AGiftsPriceIsHeldFromTheStakesUntilTheHostsEchoPaysIt) {
  for (int step = 0; step < 600 && !BettingOpen(2); ++step) {
    room->Advance(0.1);
  }
  ASSERT_TRUE(BettingOpen(2));
  const int before = OwnBalance(2);
  Gift(2, Seat(1), 2);
  const int bet = StakeEverything(2);
  EXPECT_GT(bet, 0);
  EXPECT_LE(bet, before - social::kGiftPrice) << "the held price is not staked";
  room->Advance(kRelay);

  EXPECT_EQ(Count(1, true), 1U) << "the gift in flight";
  EXPECT_EQ(OwnBalance(2), before - bet - social::kGiftPrice) << "the bet and the gift paid";
  SettlePanels();
  for (int viewer = 1; viewer <= kPhones; ++viewer) {
    EXPECT_EQ(PanelBalance(viewer, Seat(2)), std::to_string(OwnBalance(2)))
        << "phone " << viewer << "'s panel of the sender";
  }
}

TEST_F(SharedTableSocialTest, AMutedPlayerStopsShowingOnTheMutingPhoneOnly) {
  room->OnPhone(1, [](engine::Engine& engine) { social::MuteList::Of(engine).Mute("Phone 2"); });
  Type(2, "can you hear me");
  Emote(2, 1, 0);
  Type(3, "I can");
  room->Advance(kRelay);
  EXPECT_EQ(Lines(1), std::vector<std::string>{social::FormatChatLine("Phone 3", "I can")});
  EXPECT_EQ(Count(1, false), 0U) << "the muted sender's emotion";
  EXPECT_EQ(Lines(3).size(), 2U) << "the other phone still hears both";
  EXPECT_EQ(Count(3, false), 1U);
}

}  // namespace
}  // namespace sim
