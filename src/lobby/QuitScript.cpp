/*
 * Ends the app by asking the engine's device service to quit.
 */
#include "lobby/QuitScript.h"

#include "engine/AppServices.h"

namespace lobby {

void QuitScript::ExitGame() { engine::AppServices::Of(GetEngine()).GetDevice().Quit(); }

}  // namespace lobby
