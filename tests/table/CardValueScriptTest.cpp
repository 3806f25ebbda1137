/*
 * Checks that a value label is visible only while it has something to show, and that moving it
 * also restores its size. The component is added to a bare object in a fresh engine. It uses a
 * Text already on that object or else adds one.
 */
#include "table/CardValueScript.h"

#include "TableFixture.h"
#include "engine/Engine.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace table::testing {
namespace {

TEST(CardValueScriptTest, TheLabelIsHiddenUntilItHasAValueAndHidesForAnEmptyOne) {
  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("CardVal");
  auto& label = object.AddComponent<CardValueScript>();
  EXPECT_FALSE(object.ActiveSelf()) << "hidden when created";
  ASSERT_NE(label.CardValueText.Get(), nullptr) << "a label without a text gets one";
  EXPECT_EQ(label.RectTrans, &object.GetTransform());

  label.SetCardVal("7/17");
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(label.CardValueText->GetText(), "7/17");
  label.SetCardVal("");
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_EQ(label.Text(), "");
  // Showing the object directly works even with an empty text, so only SetCardVal ties visibility
  // to the value.
  label.SetObjectStatusTo(true);
  EXPECT_TRUE(object.ActiveSelf());
}

TEST(CardValueScriptTest, MovingTheLabelPlacesItAtFullSize) {
  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("CardVal");
  auto& shown = object.AddComponent<engine::Text>();
  auto& label = object.AddComponent<CardValueScript>();
  EXPECT_EQ(label.CardValueText.Get(), &shown) << "the text on its object is the one it uses";
  // Shrinks the label first, so that full size afterwards can only come from ChangePosition.
  object.GetTransform().SetLocalScale({0.5f, 0.5f, 0.5f});
  label.ChangePosition({120.0f, 80.0f, 0.0f});
  EXPECT_TRUE(Near(object.GetTransform().Position(), {120.0f, 80.0f, 0.0f}));
  EXPECT_TRUE(Near(object.GetTransform().LocalScale(), {1.0f, 1.0f, 1.0f}));
}

}  // namespace
}  // namespace table::testing
