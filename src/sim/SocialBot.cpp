/*
 * Uses a shared table's social panels at random moments. ActIfDue is the entry point: once the
 * drawn time has passed and the player sits, it draws the next time and picks a chat line, an
 * emotion or a gift. Each choice finds its panel in the engine, fills it in and triggers it, then
 * counts what was sent.
 */
#include "sim/SocialBot.h"

#include "engine/InputField.h"
#include "social/ChatController.h"
#include "social/GiftPopup.h"
#include "social/GiftRules.h"
#include "social/ImotionsInterface.h"
#include "social/LocalSeat.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace sim {
namespace {

constexpr std::array<const char*, 6> kLines{
    "good luck all", "nice hand!", "hit me", "dealer is hot tonight", "gg", "one more round"};

}  // namespace

SocialBot::SocialBot(engine::Engine& engine, engine::Random random)
    : engine_(engine), random_(std::move(random)) {
  DrawNextMoment();
}

// While the player stands, the moment is kept and not redrawn, so one that passed meanwhile is
// used at the first call after sitting down.
bool SocialBot::ActIfDue() {
  if (engine_.GetClock().Time() < nextAt_ || !social::IsSeated(social::LocalParticipant())) {
    return false;
  }
  // Drawn before acting, so a missing panel costs one moment instead of being tried again at every
  // call.
  DrawNextMoment();
  // The upper bound of the int Range is exclusive, as the index into kLines requires, so this
  // gives 0, 1 or 2. A gift that finds nobody to receive it becomes an emotion.
  switch (random_.Range(0, 3)) {
    case 0:
      Chat();
      break;
    case 1:
      Emote();
      break;
    default:
      if (!Gift()) {
        Emote();
      }
      break;
  }
  return true;
}

void SocialBot::Chat() {
  auto* chat = engine_.FindObjectOfType<social::ChatController>(true);
  engine::InputField* field = chat != nullptr ? chat->InputText.Get() : nullptr;
  if (field == nullptr) {
    return;
  }
  // The text goes through the input field because SendChatMessage reads its message from there.
  field->SetText(
      kLines[static_cast<std::size_t>(random_.Range(0, static_cast<int>(kLines.size())))]);
  chat->SendChatMessage();
  ++sent_.lines;
}

void SocialBot::Emote() {
  auto* panel = engine_.FindObjectOfType<social::ImotionsInterface>(true);
  if (panel == nullptr) {
    return;
  }
  panel->GetClickedImotion(random_.Range(0, panel->RowSize),
                           random_.Range(1, social::ImotionsInterface::kPageCount + 1));
  ++sent_.emotions;
}

bool SocialBot::Gift() {
  auto* popup = engine_.FindObjectOfType<social::GiftPopup>(true);
  const table::CardPlayer* self = social::LocalParticipant();
  if (popup == nullptr || self == nullptr) {
    return false;
  }
  // Gathers the occupied seats other than the player's own, so the random pick below cannot land
  // on an empty seat or the sender.
  std::vector<int> others;
  for (int seat = 0; seat < table::CardSpawner::kSeatCount; ++seat) {
    if (seat != self->SeatID && social::IsSeated(social::ParticipantInSeat(seat))) {
      others.push_back(seat);
    }
  }
  if (others.empty()) {
    return false;
  }
  popup->ReciverId =
      others[static_cast<std::size_t>(random_.Range(0, static_cast<int>(others.size())))];
  popup->SetPopupStatusTo(true);
  popup->OnSelected(random_.Range(0, social::kGiftCount));
  popup->SendGift();
  ++sent_.gifts;
  return true;
}

// Counts from now, not from the previous due time: drawn at second 30, the next moment falls
// between 32 and 42.
void SocialBot::DrawNextMoment() {
  nextAt_ = engine_.GetClock().Time() +
            random_.Range(static_cast<float>(kShortestPause), static_cast<float>(kLongestPause));
}

}  // namespace sim
