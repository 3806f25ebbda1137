#include "social/PlayerPanels.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "presentation/GameAlert.h"
#include "social/DummyGift.h"
#include "social/GiftRules.h"
#include "social/LocalSeat.h"
#include "social/PlayerProperties.h"
#include "social/UserInfo.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/SeatButtonsCtrl.h"

namespace social {

void PlayerPanels::Start() {
  Refresh();
  InvokeRepeating(&PlayerPanels::Refresh, kRefreshInterval, kRefreshInterval);
}

static_assert(PlayerPanels::kSeatCount == table::CardSpawner::kSeatCount,
              "a panel for every seat of the table");

void PlayerPanels::Refresh() {
  // One look-up of the seats for the five panels: the refresh runs a few times a second.
  table::CardSpawner* spawner = table::CardSpawner::Reference();
  for (int seat = 0; seat < kSeatCount; ++seat) {
    RefreshSeat(seat, spawner != nullptr ? spawner->AllPlayers[static_cast<std::size_t>(seat)].Get()
                                         : nullptr);
  }
}

void PlayerPanels::RefreshSeat(int seat, table::CardPlayer* participant) {
  const auto slot = static_cast<std::size_t>(seat);
  if (participant != followed_[slot].Get()) {
    // Another player in the seat gets a panel of its own, not the last one's figures.
    if (UserInfo* old = panels_[slot].Get(); old != nullptr) {
      GetEngine().Destroy(old->GetGameObject());
    }
    panels_[slot] = {};
    followed_[slot] = participant;
  }
  if (participant == nullptr) {
    return;
  }
  UserInfo* panel = panels_[slot].Get();
  if (panel == nullptr) {
    panel = &MakePanel(seat);
  }
  panel->Follow(*participant);
  const engine::Vector3 point =
      GetEngine().GetScreen().WorldToCanvasPoint(participant->GetPosition());
  panel->SetRectPosition({point.x + PanelOffset.x, point.y + PanelOffset.y, 0.0f});
  const bool shared = core::GameData::CurrentGameType != core::GameType::SinglePlayer;
  panel->SetObjectActiveStatusTo(shared && participant->PlayerSitted);
}

UserInfo& PlayerPanels::MakePanel(int seat) {
  // The panel wakes when this batch closes, holding the popup and the seats already: it need
  // not search the whole scene for them.
  const engine::Engine::CreationBatch handedBeforeWaking(GetEngine());
  engine::GameObject& object = GetEngine().Instantiate(PanelTemplate, &GetGameObject());
  object.SetName("UserInfo" + std::to_string(seat));
  auto* panel = object.GetComponent<UserInfo>();
  if (panel == nullptr) {
    panel = &object.AddComponent<UserInfo>();
  }
  if (PlayerProp) {
    panel->PlayerProp = PlayerProp;
  }
  if (SeatButCtrl) {
    panel->SeatButCtrl = SeatButCtrl;
  }
  panels_[static_cast<std::size_t>(seat)] = *panel;
  return *panel;
}

UserInfo* PlayerPanels::PanelOf(int seat) const {
  if (seat < 0 || seat >= kSeatCount) {
    return nullptr;
  }
  return panels_[static_cast<std::size_t>(seat)].Get();
}

// The host took the price when it relayed the gift, so every phone takes it too, whether or
// not the gift can fly: a panel a moment late must not leave the books apart.
DummyGift* PlayerPanels::ReciveGift(int SenderID, int ReciverID, int GiftID) {
  Refresh();  // a seat taken since the last look has its panel now
  const table::CardPlayer* local = LocalParticipant();
  if (local != nullptr && local->SeatID == SenderID) {
    PayLocalSender();
  } else if (table::CardSpawner* spawner = table::CardSpawner::Reference(); spawner != nullptr) {
    spawner->PayPlayer(kGiftPrice, SenderID);
  }
  const UserInfo* from = PanelOf(SenderID);
  const UserInfo* to = PanelOf(ReciverID);
  if (from == nullptr || to == nullptr) {
    engine::Log().warn("a gift from seat {} to seat {} has no panel to fly between", SenderID,
                       ReciverID);
    return nullptr;
  }
  engine::GameObject& object = GetEngine().Instantiate(GiftTemplate, &GetGameObject());
  auto* gift = object.GetComponent<DummyGift>();
  if (gift == nullptr) {
    gift = &object.AddComponent<DummyGift>();
  }
  gift->SetAParent(GetGameObject());
  gift->SetTransitionPositionsAndAnimate(from->GetRect(), to->GetRect(), GiftID);
  return gift;
}

void PlayerPanels::PayLocalSender() {
  table::PlayerManager* manager = table::PlayerManager::Reference();
  if (manager == nullptr || !manager->PayAmount(kGiftPrice)) {
    // The price was set aside when the gift was sent, so only a balance set from elsewhere
    // since then (a seat taken again, say) leaves it short.
    engine::Log().warn("the local player's balance no longer covers the gift it sent");
    return;
  }
  if (presentation::GameAlert* alert = Alert.Get(); alert != nullptr) {
    alert->ShowAlert("Coins reduced");
  }
}

}  // namespace social
