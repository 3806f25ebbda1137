/*
 * Checks both ways WheelbaseScript writes its figures: given an old and a new amount it counts up
 * through a temporary NumberAnimator, given one amount it writes the text at once.
 */
#include "social/WheelbaseScript.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "table/NumberAnimator.h"

#include <gtest/gtest.h>

namespace social {
namespace {

TEST(WheelbaseScriptTest, TheCoinFigureCountsUpOrIsWrittenAtOnce) {
  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("Wheelbase");
  auto& wheel = object.AddComponent<WheelbaseScript>();
  wheel.Chipsbalence = engine.CreateObject("Coins", &object).AddComponent<engine::Text>();
  wheel.DiamondBalence = engine.CreateObject("Diamonds", &object).AddComponent<engine::Text>();
  wheel.NumberAnim = {"NumberAnimator", [](engine::GameObject& animator) {
                        animator.AddComponent<table::NumberAnimator>();
                      }};

  wheel.UpdateCoinbalence(100, 1100);
  // The difference of 1000 is split into ten steps of 100, so just after the first delay the text
  // reads 200.
  engine.Advance(table::NumberAnimator::kFirstStepDelay + 0.05);
  EXPECT_EQ(wheel.Chipsbalence->GetText(), "200") << "the first of ten steps";
  // Nine steps remain, so ten intervals cover them and the animator's removal.
  engine.Advance(table::NumberAnimator::kStepInterval * table::NumberAnimator::kSteps);
  EXPECT_EQ(wheel.Chipsbalence->GetText(), "1100");
  EXPECT_EQ(engine.FindObjectOfType<table::NumberAnimator>(), nullptr) << "the animator is gone";

  // No time is advanced after these calls, so the texts must change within them.
  wheel.UpdateCoinbalence(42);
  wheel.UpdateDiamondbalence(7);
  EXPECT_EQ(wheel.Chipsbalence->GetText(), "42");
  EXPECT_EQ(wheel.DiamondBalence->GetText(), "7");
}

}  // namespace
}  // namespace social
