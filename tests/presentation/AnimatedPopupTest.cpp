/*
 * Checks how a popup's opening clip and its delayed hide work together as simulated time advances.
 * Showing plays the clip forward; closing plays it backward and hides the popup once a clip length
 * has passed. The tests interrupt a closing with a showing or with another closing, and use the
 * recorded hide times to see which pending hide took effect.
 */
#include "presentation/AnimatedPopup.h"

#include "engine/Animation.h"
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace presentation {
namespace {

constexpr double kClipLength = 0.5;  // seconds
// The scale changes by 1 in 0.5 s, so 0.05 allows for 0.025 s of timing difference.
constexpr float kScaleStep = 0.05f;  // how far a frame or two moves the scale

// A popup that shows and hides only through the clip, writing down when it went away.
class ClipPopup : public AnimatedPopup {
 public:
  // Gains an entry at each DisablePopUp call, so its size also reveals a doubled or leftover hide.
  std::vector<double> hiddenAt;  // scaled seconds

  void SetObjectStatusTo(bool status) {
    if (status) {
      ShowAnimated();
    } else {
      HideAnimated();
    }
  }
  void DisablePopUp() override {
    hiddenAt.push_back(GetEngine().GetClock().Time());
    AnimatedPopup::DisablePopUp();
  }
};

// Scales the popup from nothing to full size over the clip.
engine::Animation& AddOpeningClip(engine::GameObject& object) {
  auto& animation = object.AddComponent<engine::Animation>();
  animation.AddClip(
      {std::string(AnimatedPopup::kClipName),
       kClipLength,
       {{engine::AnimatedProperty::LocalScale, {{0.0, {0, 0, 1}}, {kClipLength, {1, 1, 1}}}}},
       {}});
  return animation;
}

class AnimatedPopupTest : public ::testing::Test {
 protected:
  // The body runs after the members below are built, so this first frame already has the clip and
  // the popup in place, and the tests begin with a popup that has been through a frame.
  AnimatedPopupTest() { engine.Step(engine.FrameLength()); }

  float Scale() const { return object.GetTransform().LocalScale().x; }
  double Now() const { return engine.GetClock().Time(); }

  engine::Engine engine;
  engine::GameObject& object = engine.CreateObject("FreeChipsPopup");
  engine::Animation& animation = AddOpeningClip(object);  // before the popup looks it up
  ClipPopup& popup = object.AddComponent<ClipPopup>();
};

TEST_F(AnimatedPopupTest, OpensFromTheStartAndClosesBackwardForExactlyTheClipLength) {
  // Switched off first, so the showing has to bring the object back as well as play the clip.
  object.SetActive(false);
  popup.SetObjectStatusTo(true);
  EXPECT_TRUE(popup.IsOpen());
  EXPECT_EQ(Scale(), 0.0f) << "the opening pose shows at once";
  engine.Advance(kClipLength + 0.1);
  EXPECT_EQ(Scale(), 1.0f);

  const double hideStarted = Now();
  popup.SetObjectStatusTo(false);
  EXPECT_EQ(Scale(), 1.0f) << "closing starts from the open pose";
  engine.Advance(kClipLength / 2);
  EXPECT_NEAR(Scale(), 0.5f, kScaleStep) << "runs backward";
  // This reaches 0.48 s of the 0.5 s closing, so the popup must still be open; the next 0.04 s
  // carries it past the end.
  engine.Advance(kClipLength / 2 - 0.02);
  EXPECT_TRUE(popup.IsOpen());
  engine.Advance(0.04);
  EXPECT_FALSE(popup.IsOpen());
  ASSERT_EQ(popup.hiddenAt.size(), 1u);
  EXPECT_DOUBLE_EQ(popup.hiddenAt[0], hideStarted + kClipLength);
}

TEST_F(AnimatedPopupTest, AShowingDuringTheClosingPlaysForwardAndKeepsThePopup) {
  popup.SetObjectStatusTo(true);
  engine.Advance(kClipLength + 0.1);
  popup.SetObjectStatusTo(false);
  // Halfway through, the closing's hide is still 0.25 s away. The 0.6 s advanced after the new
  // showing runs well past that moment, so a leftover hide would show up.
  engine.Advance(kClipLength / 2);

  popup.SetObjectStatusTo(true);
  EXPECT_EQ(Scale(), 0.0f) << "a showing starts the clip from its start";
  engine.Advance(0.1);
  // 0.1 s of a 0.5 s clip is a fifth of the way, hence 0.2.
  EXPECT_NEAR(Scale(), 0.2f, kScaleStep) << "forward again";
  engine.Advance(kClipLength);
  EXPECT_TRUE(popup.IsOpen()) << "the closing's hide no longer falls due";
  EXPECT_EQ(Scale(), 1.0f);
  EXPECT_TRUE(popup.hiddenAt.empty());
}

TEST_F(AnimatedPopupTest, ASecondClosingRunsTheWholeClipBackAgain) {
  popup.SetObjectStatusTo(true);
  engine.Advance(kClipLength + 0.1);
  popup.SetObjectStatusTo(false);
  engine.Advance(kClipLength / 2);
  // The first closing would hide 0.25 s after this moment, the second 0.5 s after it. The single
  // recorded time must match the second.
  const double secondClosing = Now();
  popup.SetObjectStatusTo(false);
  EXPECT_EQ(Scale(), 1.0f);
  engine.Advance(kClipLength + 0.1);
  EXPECT_FALSE(popup.IsOpen());
  ASSERT_EQ(popup.hiddenAt.size(), 1u) << "hidden once, by the latest closing";
  EXPECT_DOUBLE_EQ(popup.hiddenAt[0], secondClosing + kClipLength);
}

}  // namespace
}  // namespace presentation
