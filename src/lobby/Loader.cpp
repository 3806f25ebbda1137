/*
 * Measures the bar's place and the frame's size once in Start, then moves the bar by a share of
 * that width for each reported fraction. GetFillPercentage relies on those measurements, so Start
 * has to run first.
 */
#include "lobby/Loader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <fmt/format.h>

namespace lobby {

void Loader::Start() {
  GUIdiff = GetEngine().GetScreen().ScaleFactor();
  if (engine::GameObject* bar = FillBar.Get(); bar != nullptr) {
    FillPose = bar->GetTransform().Position();
  }
  // Without a frame picture the width stays 0 and the bar never moves.
  if (engine::Image* frame = FillWrapper.Get(); frame != nullptr && frame->GetSprite()) {
    FillSize = {frame->GetSprite()->width, frame->GetSprite()->height};
  }
  // Until here FillPose is the full bar's place. With x 300, width 400 and scale 0.5 it becomes
  // 100; a fraction of 0.25 then puts the bar at 150, and 1 brings it back to 300.
  FillPose.x -= FillSize.width * GUIdiff;
  SetObjectStatusTo(false);
}

void Loader::SetObjectStatusTo(bool status) {
  GetGameObject().SetAsLastSibling();
  GetGameObject().SetActive(status);
}

void Loader::GetFillPercentage(float fraction) {
  if (engine::Text* text = PercentageText.Get(); text != nullptr) {
    text->SetText(fmt::format("{}%", static_cast<int>(fraction * 100.0f)));
  }
  if (engine::GameObject* bar = FillBar.Get(); bar != nullptr) {
    bar->GetTransform().SetPosition(FillPose +
                                    engine::Vector3{FillSize.width * GUIdiff * fraction, 0, 0});
  }
}

}  // namespace lobby
