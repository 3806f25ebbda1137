// The table's alert spawner: copies the outcome alerts over a hand and, two seconds after a
// settlement, the amount box that rises from it on the screen canvas. One per table scene,
// referred to by the round controller and every participant; the participant owns the
// alerts it asked for and removes them. Display only: it never reads or changes money.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <string>

namespace table {

class PlayercardHolder;
class StatusAlert;

class AlertController : public engine::Component {
 public:
  static constexpr float kSharedTablePadding = 0.3f;   // world units above the hand
  static constexpr float kSinglePlayerPadding = 1.1f;  // clear of the single player's cards
  static constexpr double kBetMoneyDelay = 2.0;        // seconds from settlement to amount box
  // The amount box rises beside the outcome banner (2.4 units wide), level with it, so it
  // never covers the banner's words.
  static constexpr float kAmountBesideBanner = 1.9f;  // world units right of the hand

  // StatusAlert templates, one per outcome.
  engine::Template Busted;
  engine::Template Push;
  engine::Template BlackJack;
  engine::Template FiveDragons;
  engine::Template youWin;
  engine::Template youLost;
  engine::Template Betmoney;                         // a BetMoneyAlerter template: the amount box
  engine::Weak<engine::GameObject> CanvasTransform;  // receives the amount boxes
  float AlertDepth = 0.0f;                           // world z of the outcome alerts
  float padding = kSharedTablePadding;

  // Takes the canvas from the player's controller and the padding from the game mode.
  void Awake() override;

  // Each places a copy of its template over the hand and returns it (nullptr when the
  // template makes no alert).
  StatusAlert* OnBusted(PlayercardHolder& Hand);
  StatusAlert* OnPush(PlayercardHolder& Hand);
  StatusAlert* OnBlackJack(PlayercardHolder& Hand);
  StatusAlert* OnFiveDragons(PlayercardHolder& Hand);
  StatusAlert* OnWin(PlayercardHolder& Hand);
  StatusAlert* OnLost(PlayercardHolder& Hand);

  void CreateAlertBetMoney(std::string BetMoney, engine::Vector3 PlayerWorldPosition);
  // Waits, then shows the signed amount over the world position; an empty amount (the
  // dealer's) shows nothing.
  engine::Routine SheduledBetMoneyAlert(std::string BetMoney, engine::Vector3 PlayerWorldPosition);

 private:
  StatusAlert* PlaceAlert(const engine::Template& alert, PlayercardHolder& hand);
};

}  // namespace table
