#include "scenes/ChipButtonRow.h"

#include "core/GameEnums.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "scenes/SceneWiring.h"
#include "table/ChipButton.h"
#include "table/ChipsButtonsController.h"

#include <array>
#include <cstddef>
#include <string>

namespace scenes {
namespace {

constexpr std::array kRowChips{
    core::ChipType::Ten,         core::ChipType::Fifty,           core::ChipType::Hundred,
    core::ChipType::FiveHundred, core::ChipType::OneThousand,     core::ChipType::FiveThousand,
    core::ChipType::TenThousand, core::ChipType::HundredThousand, core::ChipType::OneMillion};
// Canvas units: the chips stand in a column along the left edge, the smallest at the bottom,
// above the row of action buttons and left of the leftmost seat, clear of every hand.
constexpr engine::Vector3 kRowPosition{-370.0f, 264.0f, 0.0f};
constexpr float kButtonStep = 46.0f;
constexpr float kButtonSize = 42.0f;
constexpr engine::Vector3 kKeyHintBeside{30.0f, -12.0f, 0.0f};

table::ChipButton& BuildChipButton(engine::Engine& engine, engine::GameObject& row,
                                   std::size_t slot) {
  const core::ChipType chipType = kRowChips[slot];
  const std::string value = std::to_string(static_cast<int>(chipType));
  engine::GameObject& object = engine.CreateObject("ChipButton" + value, &row);
  const float middle = static_cast<float>(kRowChips.size() - 1) / 2.0f;
  object.GetTransform().SetLocalPosition(
      {0.0f, (static_cast<float>(slot) - middle) * kButtonStep, 0.0f});
  // Keys 1 to 9 bet the chips from the smallest up; the digit stands beside the chip.
  ShowShortcut(engine, object.AddComponent<engine::Button>(), std::to_string(slot + 1),
               std::to_string(slot + 1), kKeyHintBeside);
  object.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("ChipButton" + value, kButtonSize, kButtonSize));
  auto& chipButton = object.AddComponent<table::ChipButton>();
  chipButton.MyChipType = chipType;
  return chipButton;
}

}  // namespace

engine::GameObject& BuildChipButtonRow(engine::Engine& engine, engine::GameObject* canvas) {
  // The buttons wake once the whole row is built, so each finds its button and image.
  engine::Engine::CreationBatch batch(engine);
  engine::GameObject& row = engine.CreateObject("ChipButtons", canvas);
  row.GetTransform().SetLocalPosition(kRowPosition);
  auto& controller = row.AddComponent<table::ChipsButtonsController>();
  for (std::size_t slot = 0; slot < kRowChips.size(); ++slot) {
    controller.ChipButtons.emplace_back(BuildChipButton(engine, row, slot));
  }
  return row;
}

}  // namespace scenes
