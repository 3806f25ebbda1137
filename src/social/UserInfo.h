// The information panel beside a participant at a shared table: its picture, name, coin
// balance and current bet (on a badge shown only while there is one). A tap opens the
// player popup for it and hides the seats. A growing balance counts up in ten quick steps;
// the panel only shows figures, the participant's money book keeps and stores them. Lives
// on its own object on the table's screen canvas; `PlayerPanels` makes and places it.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <optional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace table {
class CardPlayer;
class SeatButtonsCtrl;
}  // namespace table

namespace social {

class PlayerProperties;

class UserInfo : public engine::Component {
 public:
  static constexpr double kCountStepInterval = 0.05;  // seconds
  static constexpr int kCountSteps = 10;

  engine::Weak<engine::Image> PlayerProfileImage;
  engine::Weak<engine::Text> PlayerName;
  engine::Weak<engine::Text> CoinBalence;
  engine::Weak<engine::Text> BetAmount;
  engine::Weak<engine::Image> BetBg;
  bool MainPlayer = false;
  int TotalGamesPlayed = 0;
  int TotalWinning = 0;
  int PlayerSeatID = -1;
  engine::Weak<PlayerProperties> PlayerProp;
  engine::Weak<engine::Button> PlayerPropButton;
  engine::Weak<table::SeatButtonsCtrl> SeatButCtrl;
  int CurrentCoinCount = 0;  // the figure the balance label shows
  int NewCoinCount = 0;      // where a count-up ends
  int IncrementValue = 0;    // coins a count-up step adds

  // Takes its button (off until its player sits), finds "SeatButtonsCtrl" and
  // "PlayerProperties" unless it was handed them, and makes a tap open the popup.
  void Awake() override;
  void Start() override;  // no bet shown; hidden at the single-player table

  void SetUserName(const std::string& Player_name);
  void SetUserImage(const engine::SpriteRef& Player_Image);
  void SetCoinBalence(int Coins);  // at once
  void SetBetAmount(int Betval);
  void SetButtonStatus(bool status);
  void SetRectPosition(engine::Vector3 position);
  engine::Vector3 GetRect() const;  // canvas units
  void SetObjectActiveStatusTo(bool status);
  void OnClickPlayerInfo();

  // Counts the balance label up to the figure (at once when it is not higher).
  void CountCoinsTo(int Coins);
  void ScoreNumberAnimation();

  // Shows what the participant holds now: identity, statistics, balance and bet.
  void Follow(const table::CardPlayer& participant);

 private:
  void ShowCoins(int coins);

  std::optional<int> followedBalance_;
  std::optional<int> shownBet_;
};

}  // namespace social
