#include "lobby/LogoSceneManager.h"

#include "engine/Engine.h"

namespace lobby {

void LogoSceneManager::GoToNextScene() { GetEngine().LoadScene(kMainMenuScene); }

}  // namespace lobby
