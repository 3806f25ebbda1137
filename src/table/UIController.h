// The table's on-screen controls: the seven action buttons, the stood button of a shared
// table, the insurance, quit and low-balance popups, the blocking image and the way off the
// table. It turns presses into calls of the player's controller and decides, together with
// it, which buttons show. One per table scene; it holds the controls by weak handle and
// never plays or pays a hand itself.
#pragma once

#include "engine/Component.h"
#include "engine/PerEngine.h"
#include "engine/Weak.h"

#include <array>
#include <cstddef>
#include <functional>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace presentation {
class BasicPopup;
}  // namespace presentation

namespace table {

class BlackJackButton;
class PlayerManager;
class Popup;

class UIController : public engine::Component {
 public:
  static constexpr double kLowBalanceCheckDelay = 0.5;  // seconds after the table starts

  engine::Weak<BlackJackButton> DealButton;
  engine::Weak<BlackJackButton> Button2X;
  engine::Weak<BlackJackButton> HitButton;
  engine::Weak<BlackJackButton> SplitButton;
  engine::Weak<BlackJackButton> StandButton;
  engine::Weak<BlackJackButton> ClearButton;
  engine::Weak<BlackJackButton> RebetButton;
  engine::Weak<BlackJackButton> PlayerStoodButton;  // shared table only: leave the seat
  engine::Weak<Popup> InsurencePopup;
  engine::Weak<presentation::BasicPopup> QuitPopup;
  engine::Weak<presentation::BasicPopup> LowAmountPopup;
  // Asks before leaving a round in play; its warning line names the stake that goes.
  engine::Weak<presentation::BasicPopup> LeavePopup;
  engine::Weak<engine::Text> LeaveWarning;
  // Covers the chip buttons from Deal or Rebet until the table resets.
  engine::Weak<engine::GameObject> blockCoinImg;
  engine::Weak<engine::GameObject> adPopUp;  // the rewarded-video offer
  // The local player accepted insurance in this round; cleared by the table reset.
  static inline const engine::PerEngine<bool> isInsuranceTaken;

  // What QuitGame does: the program installs how it ends itself; an empty action restores
  // the default, which only logs the request.
  static void SetQuitAction(std::function<void()> action);

  void Start() override;
  // The back key opens the quit question unless it is already open.
  void OnBackKey() override;

  // Bound to the controls.
  void Deal();
  void Double();
  void Hit();
  void Split();
  void Stand();
  void OnClearPress();
  void Rebet();
  void PlayerAcceptInsurence();
  void PlayerRejecttInsurence();
  void AdClose();
  void BackToHome();
  void BackToLevel();
  // The table's way back to the lobby: mid-round, with coins still at stake, it asks first
  // (LeavePopup, whose Yes is BackToLevel); chips placed before a deal go back to the
  // balance on the way out.
  void LeaveTable();
  // Coins on the local player's hands that are dealt and not settled yet.
  int StakeInPlay() const;
  void LoadPrivateRoom();
  void QuitGame();

  // Called by the table's controllers.
  void SetUpforPlayersMove();
  void AllButtonsObjectStatusIs(bool status);
  void InteractionStatusTo(bool status);
  void ResetState();
  void TriggerInsurence(bool BjStatus);

 private:
  static constexpr std::size_t kActionButtonCount = 7;

  // The seven action buttons, nullptr where one is missing.
  std::array<BlackJackButton*, kActionButtonCount> ActionButtons() const;
  // Deal, Clear and Rebet hidden and disabled, so that showing the whole row for the
  // player's turn leaves them out until the table resets.
  void DisableBettingButtons();
  void ShowBlockCoinImage();
  void CountPlay();
  void OpenLowAmountPopupIfBalanceLow();
  // Hands the answer on with the dealer's blackjack flag, which lives only until then.
  void AnswerInsurance(void (PlayerManager::*answer)(bool));

  static inline const engine::PerEngine<std::function<void()>> quitAction_;
};

}  // namespace table
