/*
 * Switches the highlight's object on or off and moves it in x and y, keeping its depth.
 */
#include "social/GIftSelection.h"

#include "engine/GameObject.h"

namespace social {

void GIftSelection::SetSelectionStatusTo(bool status) { GetGameObject().SetActive(status); }

void GIftSelection::SetSelectionPosition(float x, float y) {
  const engine::Vector3 here = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition({x, y, here.z});
}

}  // namespace social
