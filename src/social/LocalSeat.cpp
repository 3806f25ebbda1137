/*
 * Looks up participants at the table and answers null or false when the manager, the spawner or
 * the participant is absent. The result of LocalParticipant can therefore go straight into
 * IsSeated without a check in between.
 */
#include "social/LocalSeat.h"

#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"

namespace social {

table::CardPlayer* LocalParticipant() {
  table::PlayerManager* manager = table::PlayerManager::Reference();
  return manager != nullptr ? manager->OurPlayer.Get() : nullptr;
}

bool IsSeated(const table::CardPlayer* participant) {
  return participant != nullptr && participant->PlayerSitted;
}

table::CardPlayer* ParticipantInSeat(int seat) {
  table::CardSpawner* spawner = table::CardSpawner::Reference();
  // The range is tested before the cast below, because a negative seat would turn into a huge
  // index.
  if (spawner == nullptr || seat < 0 || seat >= table::CardSpawner::kSeatCount) {
    return nullptr;
  }
  return spawner->AllPlayers[static_cast<std::size_t>(seat)].Get();
}

}  // namespace social
