/*
 * Mirrors one participant onto a panel's labels, picture, badge and button. Follow is the steady
 * feed: it copies the participant's figures and compares balance and bet with the last ones it
 * saw, so those labels are touched only on a change. The balance label is written through
 * ShowCoins, which keeps CurrentCoinCount equal to the figure on show, and the count-up starts
 * from that figure. A tap reads the labels and picture back and hands them to the player popup.
 */
#include "social/UserInfo.h"

#include "core/GameData.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "social/PlayerProperties.h"
#include "social/SizedPicture.h"
#include "table/CardPlayer.h"
#include "table/ScoreController.h"
#include "table/SeatButtonsCtrl.h"

#include <algorithm>

namespace social {

void UserInfo::Awake() {
  PlayerPropButton = GetGameObject().GetComponent<engine::Button>();
  engine::Engine& engine = GetEngine();
  // A panel handed them before it woke keeps those; a search walks the whole scene.
  if (engine::GameObject* seats = SeatButCtrl ? nullptr : engine.Find("SeatButtonsCtrl");
      seats != nullptr) {
    SeatButCtrl = seats->GetComponent<table::SeatButtonsCtrl>();
  }
  if (engine::GameObject* popup = PlayerProp ? nullptr : engine.Find("PlayerProperties");
      popup != nullptr) {
    PlayerProp = popup->GetComponent<PlayerProperties>();
  }
  if (engine::Button* button = PlayerPropButton.Get(); button != nullptr) {
    button->SetInteractable(false);
    // The weak reference lets a press that comes after the panel is destroyed do nothing.
    button->AddListener([self = engine::Weak<UserInfo>(*this)] {
      if (UserInfo* live = self.Get(); live != nullptr) {
        live->OnClickPlayerInfo();
      }
    });
  }
}

void UserInfo::Start() {
  // Follow may already have set a bet before Start runs. Resetting it here would blank the badge
  // until the next Follow.
  if (!shownBet_) {
    SetBetAmount(0);
  }
  if (core::GameData::CurrentGameType == core::GameType::SinglePlayer) {
    SetObjectActiveStatusTo(false);
  }
}

void UserInfo::SetUserName(const std::string& Player_name) {
  // Followed a few times a second: the same name is not copied again.
  if (engine::Text* label = PlayerName.Get(); label != nullptr && label->GetText() != Player_name) {
    label->SetText(Player_name);
  }
}

void UserInfo::SetUserImage(const engine::SpriteRef& Player_Image) {
  if (engine::Image* picture = PlayerProfileImage.Get(); picture != nullptr) {
    // The new picture takes the size of the one it replaces, so repeated calls keep the size the
    // panel began with.
    picture->SetSprite(SizedLike(Player_Image, picture->GetSprite()));
  }
}

void UserInfo::SetCoinBalence(int Coins) {
  // A running count-up is stopped first, or its next step would overwrite this figure.
  CancelInvoke(&UserInfo::ScoreNumberAnimation);
  NewCoinCount = Coins;
  ShowCoins(Coins);
}

void UserInfo::SetBetAmount(int Betval) {
  // Remembered even when there is no label or badge, because Follow compares the next bet with it.
  shownBet_ = Betval;
  if (engine::Image* badge = BetBg.Get(); badge != nullptr) {
    badge->GetGameObject().SetActive(Betval != 0);
  }
  if (engine::Text* label = BetAmount.Get(); label != nullptr) {
    label->SetText(Betval != 0 ? std::to_string(Betval) : std::string());
  }
}

void UserInfo::SetButtonStatus(bool status) {
  if (engine::Button* button = PlayerPropButton.Get(); button != nullptr) {
    button->SetInteractable(status);
  }
}

void UserInfo::SetRectPosition(engine::Vector3 position) {
  GetTransform().SetLocalPosition(position);
}

engine::Vector3 UserInfo::GetRect() const { return GetTransform().LocalPosition(); }

void UserInfo::SetObjectActiveStatusTo(bool status) { GetGameObject().SetActive(status); }

void UserInfo::OnClickPlayerInfo() {
  PlayerProperties* popup = PlayerProp.Get();
  if (popup == nullptr) {
    return;
  }
  // The popup receives what the panel shows at this moment, so a tap during a count-up passes on
  // the figure reached so far.
  const engine::Image* picture = PlayerProfileImage.Get();
  const engine::Text* name = PlayerName.Get();
  const engine::Text* balance = CoinBalence.Get();
  popup->ShowPlayerProperties(picture != nullptr ? picture->GetSprite() : nullptr,
                              name != nullptr ? name->GetText() : std::string(),
                              balance != nullptr ? balance->GetText() : std::string(), MainPlayer,
                              TotalGamesPlayed, TotalWinning, PlayerSeatID);
  if (table::SeatButtonsCtrl* seats = SeatButCtrl.Get(); seats != nullptr) {
    seats->SetAllSeatStatusTo(false);
  }
}

void UserInfo::CountCoinsTo(int Coins) {
  if (Coins <= CurrentCoinCount) {
    SetCoinBalence(Coins);
    return;
  }
  NewCoinCount = Coins;
  // Widened before subtracting, because the distance between a very low and a very high balance
  // can exceed an int.
  const long long rise = static_cast<long long>(Coins) - CurrentCoinCount;
  // A rise of 250 gives steps of 25 and ends on the tenth. A rise of 7 would divide to 0 and never
  // arrive, so the step is at least 1 and it takes seven.
  IncrementValue = static_cast<int>(std::max(1LL, rise / kCountSteps));
  // Only one count-up may run at a time; the new one carries on from the figure shown now.
  CancelInvoke(&UserInfo::ScoreNumberAnimation);
  InvokeRepeating(&UserInfo::ScoreNumberAnimation, kCountStepInterval, kCountStepInterval);
}

void UserInfo::ScoreNumberAnimation() {
  const long long next = static_cast<long long>(CurrentCoinCount) + IncrementValue;
  // Lands exactly on the target whatever the division dropped: from 0 to 25 the step is 2, twelve
  // steps reach 24, and the thirteenth shows 25 instead of 26.
  if (next >= NewCoinCount) {
    CancelInvoke(&UserInfo::ScoreNumberAnimation);
    ShowCoins(NewCoinCount);
    return;
  }
  ShowCoins(static_cast<int>(next));
}

void UserInfo::Follow(const table::CardPlayer& participant) {
  MainPlayer = participant.MainPlayer;
  PlayerSeatID = participant.SeatID;
  TotalGamesPlayed = participant.TotalGamesPlayed;
  TotalWinning = participant.TotalWinning;
  SetUserName(participant.PLAYERName);
  if (participant.PlayerPicture) {
    SetUserImage(participant.PlayerPicture);  // else the panel keeps its default picture
  }
  SetButtonStatus(participant.PlayerSitted);
  if (const table::ScoreController* book = participant.ScoreCtrl; book != nullptr) {
    // Compared with the last balance followed, not with the label, which lags during a count-up;
    // comparing with the label would restart the count at every call. The first balance is shown
    // at once, and only later rises count up.
    if (const int balance = book->GetBalence(); followedBalance_ != balance) {
      if (followedBalance_) {
        CountCoinsTo(balance);
      } else {
        SetCoinBalence(balance);
      }
      followedBalance_ = balance;
    }
    // An empty shownBet_ differs from any number, so the first bet is written even when it is 0.
    if (const int bet = book->TotalBet(); shownBet_ != bet) {
      SetBetAmount(bet);
    }
  }
}

void UserInfo::ShowCoins(int coins) {
  CurrentCoinCount = coins;
  if (engine::Text* label = CoinBalence.Get(); label != nullptr) {
    label->SetText(std::to_string(coins));
  }
}

}  // namespace social
