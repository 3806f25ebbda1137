/*
 * Checks a popup without animation among siblings on a canvas. Its first frame hides it unless it
 * was opened beforehand, and setting its status shows or hides it at once and records the value.
 * The first frame has to run before the ordinary open and close checks.
 */
#include "presentation/BasicPopup.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

class BasicPopupTest : public ::testing::Test {
 protected:
  BasicPopup& MakePopup() {
    auto& popup = engine.CreateObject("QuitPopup", &canvas).AddComponent<BasicPopup>();
    engine.CreateObject("LowAmountPopup", &canvas);  // a sibling drawn over it
    return popup;
  }

  engine::Engine engine;
  engine::GameObject& canvas = engine.CreateObject("Canvas");
};

TEST_F(BasicPopupTest, HidesItselfWhenItStartsUnlessAlreadyShown) {
  BasicPopup& idle = MakePopup();
  BasicPopup& early = MakePopup();
  // Opened before any frame has run, so the hide at the start has to notice this and stand back.
  early.EnablePopUp();
  engine.Step(engine.FrameLength());
  EXPECT_FALSE(idle.IsOpen());
  EXPECT_TRUE(early.IsOpen()) << "a popup opened before its first frame stays open";
}

TEST_F(BasicPopupTest, OpensInFrontOfItsSiblingsAndRemembersTheStatusSet) {
  BasicPopup& popup = MakePopup();
  engine.Step(engine.FrameLength());

  popup.SetObjectStatusTo(true);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_TRUE(popup.popupStatus);
  // The sibling made after the popup held the last index, so opening must have moved the popup to
  // the end.
  EXPECT_EQ(popup.GetGameObject().SiblingIndex(), canvas.ChildCount() - 1);

  popup.SetObjectStatusTo(false);
  EXPECT_FALSE(popup.IsOpen());
  EXPECT_FALSE(popup.popupStatus);
}

}  // namespace
}  // namespace presentation
