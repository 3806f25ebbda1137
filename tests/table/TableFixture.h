// A headless table for the table's tests: an engine whose scene holds a CardManager with
// the default content (deck point left of the middle, discard point to the right) and a
// shoe already built, plus hands with value labels on demand.
#pragma once

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/Vector3.h"
#include "table/CardManager.h"
#include "table/CardValueScript.h"
#include "table/PlayercardHolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace table::testing {

inline constexpr engine::Vector3 kDeckPoint{-3.0f, 2.0f, 0.0f};
inline constexpr engine::Vector3 kDiscardPoint{4.0f, 2.5f, 0.0f};

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within "
         << tolerance << " of (" << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

struct TestTable {
  // A seed fixes the shoe's server seeds, which are drawn as the shoe is built.
  explicit TestTable(core::GameType mode = core::GameType::SinglePlayer,
                     std::optional<std::uint64_t> seed = std::nullopt) {
    if (seed) {
      engine.SeedRandom(*seed);
    }
    core::GameData::ResetToInitialValues();
    core::GameData::CurrentGameType = mode;
    engine::GameObject& deck = engine.CreateObject("CardBirth");
    deck.GetTransform().SetPosition(kDeckPoint);
    engine::GameObject& discard = engine.CreateObject("CardDeath");
    discard.GetTransform().SetPosition(kDiscardPoint);
    manager = &engine.CreateObject("CardManager").AddComponent<CardManager>();
    CardManager::AddDefaultContent(*manager, &deck, &discard);
    engine.Step(engine.FrameLength());  // the manager starts and builds the shoe
  }

  PlayercardHolder& MakeHand(engine::Vector3 position = {}) {
    engine::GameObject& object = engine.CreateObject("PlayerHand");
    object.GetTransform().SetPosition(position);
    CardValueScript& label =
        engine.CreateObject("CardVal", &object).AddComponent<CardValueScript>();
    PlayercardHolder& hand = object.AddComponent<PlayercardHolder>();
    hand.CardVal = label;
    return hand;
  }

  std::vector<std::string> DrawNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
      names.push_back(manager->GetRandomCard()->GetGameObject().Name());
    }
    return names;
  }

  engine::Engine engine;
  CardManager* manager = nullptr;
};

class TableTest : public ::testing::Test {
 protected:
  TestTable table;
  engine::Engine& engine = table.engine;
  CardManager& manager = *table.manager;
};

}  // namespace table::testing
