/*
 * Asks the engine at the start to destroy this object after DestroyDelay.
 */
#include "table/WonScript.h"

#include "engine/Engine.h"

namespace table {

void WonScript::Start() { GetEngine().Destroy(GetGameObject(), DestroyDelay); }

}  // namespace table
