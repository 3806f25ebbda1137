/*
 * Starts a timed wait as a coroutine and then loads the multiplayer table, so the loading screen
 * keeps running meanwhile.
 */
#include "multiplayer/LoadPrivateRoomScript.h"

#include "engine/Engine.h"

namespace multiplayer {

void LoadPrivateRoomScript::Start() { StartCoroutine(WaitAndLoad()); }

void LoadPrivateRoomScript::LoadMultiPlayer() { GetEngine().LoadScene("BlackJackMultiplayer"); }

engine::Routine LoadPrivateRoomScript::WaitAndLoad() {
  co_await engine::WaitForSeconds{kWait};
  LoadMultiPlayer();
}

}  // namespace multiplayer
