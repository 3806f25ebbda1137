/*
 * Exercises how a popup hides, shows and answers on a bare engine with one canvas as parent. Each
 * test builds its own popup, drives it through SetObjectStatusTo or OnButtonClicked, and reads the
 * outcome from the game object's active flag or sibling index.
 */
#include "table/Popup.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace table {
namespace {

using core::PopupButtonType;

class PopupTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  engine::GameObject& canvas = engine.CreateObject("Canvas");
};

TEST_F(PopupTest, HidesItselfWhenCreatedButNotWhenShownBeforeItWoke) {
  Popup* built = nullptr;
  {
    engine::Engine::CreationBatch scene(engine);  // as a scene builder makes it
    built = &engine.CreateObject("InsurencePopup", &canvas).AddComponent<Popup>();
  }
  EXPECT_FALSE(built->GetGameObject().ActiveSelf());

  engine::GameObject& hidden = engine.CreateObject("BuiltHidden", &canvas);
  // Deactivated before the component is added, so the show call below is what wakes the popup;
  // hiding on waking must not undo that call.
  hidden.SetActive(false);
  auto& popup = hidden.AddComponent<Popup>();
  popup.SetObjectStatusTo(true);  // wakes it
  EXPECT_TRUE(hidden.ActiveSelf());
}

TEST_F(PopupTest, ShowingBringsItInFrontOfItsSiblings) {
  auto& popup = engine.CreateObject("InsurencePopup", &canvas).AddComponent<Popup>();
  engine.CreateObject("QuitPopup", &canvas);
  engine.CreateObject("blockCoinImg", &canvas);

  popup.SetObjectStatusTo(true);
  EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
  // The two later siblings put the popup at index 0 of 3, so it has to end at 2.
  EXPECT_EQ(popup.GetGameObject().SiblingIndex(), canvas.ChildCount() - 1);
}

TEST_F(PopupTest, EitherAnswerHidesIt) {
  auto& popup = engine.CreateObject("InsurencePopup", &canvas).AddComponent<Popup>();
  for (PopupButtonType answer : {PopupButtonType::Yes, PopupButtonType::No}) {
    SCOPED_TRACE(static_cast<int>(answer));
    popup.SetObjectStatusTo(true);
    popup.OnButtonClicked(answer);
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
  }
}

}  // namespace
}  // namespace table
