// Keeps an information panel beside every seated participant of a shared table: it makes a
// panel from its template when a participant takes a seat, keeps it over the seat and in
// step with the participant a few times a second, and removes it when the seat empties.
// Gifts fly between these panels: a gift the table relays starts on the sender's panel, ends
// on the receiver's and takes its price off the sender, from the stored balance when the
// sender is the local player. One per table scene, on the table's screen canvas.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <array>

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace table {
class CardPlayer;
class SeatButtonsCtrl;
}  // namespace table

namespace social {

class DummyGift;
class PlayerProperties;
class UserInfo;

class PlayerPanels : public engine::Component {
 public:
  static constexpr int kSeatCount = 5;
  static constexpr double kRefreshInterval = 0.25;  // seconds between looks at the seats

  engine::Template PanelTemplate;  // makes one panel (a UserInfo and its parts)
  engine::Template GiftTemplate;   // makes one flying gift (a DummyGift with its picture)
  engine::Vector3 PanelOffset{0.0f, -64.0f, 0.0f};  // canvas units from the participant's point
  // Handed to every panel: both may be hidden when a panel is made, where a search by name
  // would not find them.
  engine::Weak<PlayerProperties> PlayerProp;
  engine::Weak<table::SeatButtonsCtrl> SeatButCtrl;

  void Start() override;  // the first look, then one every kRefreshInterval
  void Refresh();
  UserInfo* PanelOf(int seat) const;
  engine::Weak<presentation::GameAlert> Alert;  // tells the local sender it paid
  // A gift from seat to seat; none when either seat has no panel.
  DummyGift* ReciveGift(int SenderID, int ReciverID, int GiftID);

 private:
  void RefreshSeat(int seat, table::CardPlayer* participant);
  void PayLocalSender();
  UserInfo& MakePanel(int seat);

  std::array<engine::Weak<UserInfo>, kSeatCount> panels_;
  std::array<engine::Weak<table::CardPlayer>, kSeatCount> followed_;
};

}  // namespace social
