// A participant with a chip creator holding the default chip content, on a seeded engine,
// for the chip tests: chips are made under it and their glides run on the engine's clock.
#pragma once

#include "TableFixture.h"
#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector3.h"
#include "table/ChipCreator.h"
#include "table/ChipScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace table::testing {

inline constexpr engine::Vector3 kParticipantPoint{-2.0f, -3.0f, 0.0f};

class ChipTableTest : public ::testing::Test {
 protected:
  ChipTableTest() {
    core::GameData::ResetToInitialValues();
    engine.SeedRandom(11);
    participant.GetTransform().SetPosition(kParticipantPoint);
    ChipCreator::AddDefaultContent(creator);
  }

  // A chip made at the participant, placed at `destination` at once.
  ChipScript& PlacedChip(engine::Vector3 destination,
                         core::ChipType chipType = core::ChipType::Hundred) {
    ChipScript* chip = creator.CreateChip(chipType, kParticipantPoint, destination, false);
    if (chip == nullptr) {
      throw std::runtime_error("the default chip template made no chip");
    }
    return *chip;
  }

  // Runs the clock until none of the participant's chips glides any more; false when some
  // still do after `limitSeconds`. Chips at different phases cut the frames short, and each
  // step covers a share of the way that follows the frame time, so many chips glide slower.
  bool SettleChips(double limitSeconds = 60.0) {
    for (double waited = 0.0; waited < limitSeconds; waited += 1.0) {
      const bool gliding =
          std::any_of(creator.ChipsCreated.begin(), creator.ChipsCreated.end(),
                      [](const engine::Weak<ChipScript>& chip) {
                        return chip && chip->IsInvoking(&ChipScript::MoveToTheZone);
                      });
      if (!gliding) {
        return true;
      }
      engine.Advance(1.0);
    }
    return false;
  }

  static engine::Vector3 Where(const ChipScript& chip) { return chip.GetTransform().Position(); }

  engine::Engine engine;
  engine::GameObject& participant = engine.CreateObject("CardPlayer");
  ChipCreator& creator = participant.AddComponent<ChipCreator>();
};

}  // namespace table::testing
