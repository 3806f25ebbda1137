#include "presentation/ScreenColliderCover.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TapArea.h"

namespace presentation {

void ScreenColliderCover::Awake() {
  OrthoCam = &GetEngine().GetScreen();
  cover_ = GetGameObject().GetComponent<engine::TapArea>();
  if (cover_ == nullptr) {
    cover_ = &GetGameObject().AddComponent<engine::TapArea>();
  }
  // A unit square centred on the object: the object's scale alone sets what it covers.
  cover_->SetSize(1.0f, 1.0f);
  cover_->SetOffset({});
}

void ScreenColliderCover::Start() {
  CoverView();
  SetObjectStatusTo(false);
}

void ScreenColliderCover::CoverView() {
  const engine::Vector3 bottomLeft = OrthoCam->ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
  const engine::Vector3 topRight = OrthoCam->ViewportToWorldPoint({1.0f, 1.0f, 1.0f});
  engine::Transform& transform = GetTransform();
  transform.SetLocalScale({topRight.x - bottomLeft.x, topRight.y - bottomLeft.y, 1.0f});
  // Centred on the view as well, so the cover lies over all of it wherever the object was
  // placed; its depth stays.
  const engine::Vector3 centre = (bottomLeft + topRight) * 0.5f;
  transform.SetPosition({centre.x, centre.y, transform.Position().z});
  BringToFront();
}

void ScreenColliderCover::SetObjectStatusTo(bool status) {
  if (status) {
    EnablePopup();
  } else {
    Invoke(&ScreenColliderCover::DisablePopup, kHideDelay);
  }
}

void ScreenColliderCover::EnablePopup() {
  // A showing outlasts a hide still waiting: the cover is wanted now.
  CancelInvoke(&ScreenColliderCover::DisablePopup);
  BringToFront();
  GetGameObject().SetActive(true);
}

void ScreenColliderCover::BringToFront() {
  // Taps go to the area drawn last, so the cover goes after its siblings.
  GetGameObject().SetAsLastSibling();
}

void ScreenColliderCover::DisablePopup() { GetGameObject().SetActive(false); }

bool ScreenColliderCover::IsShown() const { return GetGameObject().ActiveSelf(); }

}  // namespace presentation
