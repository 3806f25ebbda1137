// The single-player table with its controls: those the table scene builds, or, while the
// scene has none, a set built on a canvas beside it as the scene would. The controls start
// in the first frame after the table opens.
#pragma once

#include "SinglePlayerTableFixture.h"

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "scenes/TableControls.h"
#include "table/BlackJackButton.h"

#include <string>
#include <vector>

namespace table::testing {

class TableControlsFixture : public SinglePlayerTableFixture {
 protected:
  TableControlsFixture() { StartControls(); }
  ~TableControlsFixture() override { UIController::SetQuitAction(nullptr); }

  // Opens the table afresh, as entering it again does.
  void ReopenTable() {
    engine.LoadFirstScene(scenes::kSinglePlayerTable);
    StartControls();
  }

  UIController& Controls() { return *controls_; }

  std::vector<engine::Weak<BlackJackButton>> ActionButtons() {
    UIController& c = Controls();
    return {c.DealButton,  c.Button2X,    c.HitButton,  c.SplitButton,
            c.StandButton, c.ClearButton, c.RebetButton};
  }

  std::vector<std::string> VisibleActionButtons() {
    std::vector<std::string> names;
    for (const engine::Weak<BlackJackButton>& button : ActionButtons()) {
      if (button->GetGameObject().ActiveSelf()) {
        names.push_back(button->GetGameObject().Name());
      }
    }
    return names;
  }

  // A press on one of a popup's answer buttons ("YesButton", "NoButton").
  static bool Answer(engine::Component& popup, const char* button) {
    engine::GameObject* answer = popup.GetGameObject().FindChild(button);
    return answer != nullptr && answer->GetComponent<engine::Button>()->Press();
  }

  void NextFrame() { engine.Step(engine.FrameLength()); }

 private:
  void StartControls() {
    controls_ = nullptr;
    for (UIController* controller : engine.FindObjectsOfType<UIController>(true)) {
      if (controller->DealButton) {
        controls_ = controller;
      }
    }
    if (controls_ == nullptr) {
      engine::GameObject& canvas = engine.CreateObject("Canvas");
      canvas.AddComponent<engine::Canvas>();
      controls_ = &scenes::BuildTableControls(engine, &canvas);
    }
    NextFrame();
  }

  UIController* controls_ = nullptr;
};

}  // namespace table::testing
