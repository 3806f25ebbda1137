// The daily-bonus popup: lays out its boxes around the streak day, shows today's bonus
// and grants it once when accepted. The lobby controller opens it on a newly counted
// day. Lives on its own object, which must be built active: it hides itself when created.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <vector>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace lobby {

class BonusBox;

class DailyBonusPopup : public engine::Component {
 public:
  static constexpr int kBonusStep = 5000;    // coins per streak day, up to the fifth day
  static constexpr int kLastGrowingDay = 4;  // counted from 0: the fifth day pays the most

  std::vector<engine::Weak<BonusBox>> BonusBoxes;  // in display order
  engine::Weak<presentation::GameAlert> Alert;
  int BonusPoint = 0;  // coins that accepting grants; 0 once granted

  void Awake() override;
  // Lays the boxes out for streak day `day` (at least 1) and sets BonusPoint; leaves the
  // popup hidden.
  void SetDailyBonus(int day);
  void AcceptBonus();
  // Hides the popup, whatever the argument.
  void SetObjectStatusTo(bool status);
  // The layout for `day`, then the popup shown in front of its siblings.
  void ShowForDay(int day);

  static int BonusOfDay(long long dayFromZero);

 private:
  void RedrawProfile();  // the lobby's profile panel shows the new balance
};

}  // namespace lobby
