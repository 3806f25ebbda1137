// The single-player table with the controls its scene builds; they start in the first frame
// after the table opens.
#pragma once

#include "SinglePlayerTableFixture.h"

#include "core/SceneNames.h"
#include "engine/Button.h"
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
    engine.LoadFirstScene(core::SceneNames::kBlackJackSinglePlayer);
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
    controls_ = engine.FindObjectOfType<UIController>(true);  // the table scene builds them
    NextFrame();
  }

  UIController* controls_ = nullptr;
};

}  // namespace table::testing
