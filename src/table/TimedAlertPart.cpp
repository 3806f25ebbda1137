/*
 * Hides its object at the start, shows it after AnimationStartDelay and destroys it DestroyDelay
 * after that, by default three seconds in.
 */
#include "table/TimedAlertPart.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace table {

void TimedAlertPart::Start() {
  GetGameObject().SetActive(false);
  Invoke(&TimedAlertPart::ShowAlert, AnimationStartDelay);
}

void TimedAlertPart::ShowAlert() {
  GetGameObject().SetActive(true);
  GetEngine().Destroy(GetGameObject(), DestroyDelay);
}

}  // namespace table
