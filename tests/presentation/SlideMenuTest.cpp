/*
 * Checks a side menu that slides out and back by playing one clip forward and then backward.
 * Toggling flips the slid status and activates the object, while setting the object status changes
 * visibility alone. The menu hides itself at its first frame unless it was toggled before then.
 */
#include "presentation/SlideMenu.h"

#include "engine/Animation.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

constexpr double kSlideSeconds = 0.4;
constexpr float kSlidOutX = 3.0f;  // world units

// Slides the menu from its place to kSlidOutX to the right.
engine::Animation& AddSlideClip(engine::GameObject& object) {
  auto& animation = object.AddComponent<engine::Animation>();
  animation.AddClip({std::string(SlideMenu::kClipName),
                     kSlideSeconds,
                     {{engine::AnimatedProperty::LocalPosition,
                       {{0.0, {0, 0, 0}}, {kSlideSeconds, {kSlidOutX, 0, 0}}}}},
                     {}});
  return animation;
}

class SlideMenuTest : public ::testing::Test {
 protected:
  float X() const { return object.GetTransform().LocalPosition().x; }

  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("SideMenu");
  // The members are built in this order, so the clip is already on the object when the menu is
  // added.
  engine::Animation& animation = AddSlideClip(object);  // before the menu looks it up
  SlideMenu& menu = object.AddComponent<SlideMenu>();
};

TEST_F(SlideMenuTest, TogglingTwiceSlidesOutThenBackInAndStaysActive) {
  engine.Step(engine.FrameLength());
  EXPECT_FALSE(object.ActiveSelf()) << "hidden when it starts";

  menu.ToggleMenu();
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_TRUE(menu.SlidedStatus);
  // Halfway through, the menu need only be somewhere between its two ends, so the test does not
  // depend on the exact frame.
  engine.Advance(kSlideSeconds / 2);
  EXPECT_GT(X(), 0.0f);
  EXPECT_LT(X(), kSlidOutX);
  engine.Advance(kSlideSeconds);
  EXPECT_EQ(X(), kSlidOutX);

  menu.ToggleMenu();
  EXPECT_FALSE(menu.SlidedStatus);
  // Playing backward begins at the clip's end, so the menu does not jump to its resting place
  // first.
  EXPECT_EQ(X(), kSlidOutX) << "slides back from where it is out";
  engine.Advance(kSlideSeconds + 0.1);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_TRUE(object.ActiveSelf()) << "still shown once slid back in";
}

TEST_F(SlideMenuTest, AToggleBeforeItStartsIsNotUndoneByTheStart) {
  // No frame has run yet, so the menu's start comes after this toggle and must leave the menu
  // shown and sliding.
  menu.ToggleMenu();
  engine.Advance(kSlideSeconds + 0.1);
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(X(), kSlidOutX);

  // Hiding leaves the slid status true, so visibility and slide position have to be treated as
  // separate states.
  menu.SetObjectStatusTo(false);
  EXPECT_FALSE(object.ActiveSelf());
  EXPECT_TRUE(menu.SlidedStatus) << "hiding does not slide it";
}

}  // namespace
}  // namespace presentation
