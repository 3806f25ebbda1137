// A table button of the lobby: a press keeps the name typed in the lobby's name field and
// asks the lobby controller for a table. Every button selects the same limits, whatever
// the scene set in MyLevelData. Lives on the object of its Button; the scene binds the
// press to PlayButtonClicked.
#pragma once

#include "core/GameRecords.h"
#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Button;
class Image;
class InputField;
}  // namespace engine

namespace lobby {

class LevelButton : public engine::Component {
 public:
  core::LevelData MyLevelData;
  engine::Weak<engine::InputField> NameInputField;
  engine::Button* button = nullptr;  // on this object, looked up when created
  engine::Image* IMG = nullptr;      // on this object, looked up when created

  void Awake() override;
  void PlayButtonClicked();
};

}  // namespace lobby
