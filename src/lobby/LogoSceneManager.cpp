/*
 * Leaves the logo scene through one request for the start scene.
 */
#include "lobby/LogoSceneManager.h"

#include "core/SceneNames.h"
#include "engine/Engine.h"

namespace lobby {

void LogoSceneManager::GoToNextScene() { GetEngine().LoadScene(core::SceneNames::kStartScene); }

}  // namespace lobby
