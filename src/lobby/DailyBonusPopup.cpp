/*
 * Turns a streak day into a row of boxes and a pending amount, then pays that amount out.
 * SetDailyBonus must run first, directly or through ShowForDay, because AcceptBonus grants
 * whatever BonusPoint holds. Accepting hides the popup, announces the coins, adds them to the
 * balance and redraws the lobby's profile.
 */
#include "lobby/DailyBonusPopup.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lobby/AddCoins.h"
#include "lobby/BonusBox.h"
#include "lobby/LevelController.h"
#include "lobby/PlayerProfile.h"
#include "presentation/GameAlert.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace lobby {

using core::GameData;

// Day 0 pays 5000, day 2 pays 15000, and day 4 and later pay 25000; the clamp also gives negative
// days 5000.
int DailyBonusPopup::BonusOfDay(long long dayFromZero) {
  return static_cast<int>(std::clamp<long long>(dayFromZero, 0, kLastGrowingDay)) * kBonusStep +
         kBonusStep;
}

void DailyBonusPopup::Awake() { SetObjectStatusTo(false); }

void DailyBonusPopup::SetObjectStatusTo(bool /*status*/) { GetGameObject().SetActive(false); }

void DailyBonusPopup::SetDailyBonus(int day) {
  SetObjectStatusTo(false);
  GetGameObject().SetAsLastSibling();
  if (day < 1) {
    engine::Log().warn("daily bonus asked for streak day {}; days start at 1", day);
    return;
  }
  const auto count = static_cast<std::int64_t>(BonusBoxes.size());
  if (count == 0) {
    return;
  }
  // Today's box is box r (from 1). On a day that fills the row exactly, today goes to the
  // fourth box so the row also shows tomorrow; a row shorter than that ends with today.
  std::int64_t r = day % count;
  if (r == 0) {
    r = std::min<std::int64_t>(4, count);
  }
  BonusPoint = BonusOfDay(day - 1);  // today's box, which reads the streak day itself
  for (std::int64_t i = 0; i < count; ++i) {
    BonusBox* box = BonusBoxes[static_cast<std::size_t>(i)].Get();
    if (box == nullptr) {
      continue;
    }
    // Day shown by box i, counted from 0. With seven boxes and day 9, r is 2, so the row runs from
    // k = 7 to 13 and today's box (i = 1) gets k = 8, which reads 9.
    const std::int64_t k = day - r + i;
    box->SetBonusPoint(BonusOfDay(k), k);
    if (i == r - 1) {
      box->SetTodyBox();
    } else if (i >= r) {
      box->TickStatus(false);
    }
  }
}

void DailyBonusPopup::ShowForDay(int day) {
  SetDailyBonus(day);
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(true);
}

void DailyBonusPopup::AcceptBonus() {
  SetObjectStatusTo(false);
  // Holds the amount only while this method runs; it is cleared at the end.
  GameData::DailyBonus = BonusPoint;
  if (presentation::GameAlert* alert = Alert.Get(); alert != nullptr) {
    alert->ShowAlert("You have got " + std::to_string(GameData::DailyBonus) + " coin bonus!");
  }
  AddCoins(GetEngine(), BonusPoint);
  // Cleared only after the grant has used it, so accepting again without a new layout adds no
  // coins.
  BonusPoint = 0;
  RedrawProfile();
  GameData::DailyBonus = 0;
}

void DailyBonusPopup::RedrawProfile() {
  const LevelController* lobby = LevelController::Rerence();
  if (PlayerProfile* profile = lobby != nullptr ? lobby->Playerpro.Get() : nullptr;
      profile != nullptr) {
    profile->SetPlayerInfo();
  }
}

}  // namespace lobby
