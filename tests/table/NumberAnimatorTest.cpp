/*
 * Counts a label up from an old number to a new one on the engine's clock and checks the steps,
 * the final text and that the animator removes itself. Each MakeAnimator() call gives a fresh
 * animator for a single count, while the label is shared and keeps its text between cases.
 */
#include "table/NumberAnimator.h"

#include "engine/Engine.h"
#include "engine/Text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table {
namespace {

class NumberAnimatorTest : public ::testing::Test {
 protected:
  NumberAnimatorTest() { label.SetText("old"); }

  NumberAnimator& MakeAnimator() {
    animatorObject = &engine.CreateObject("NumberAnimator");
    // The id is kept because the animator's object goes away when the count ends; looking it up by
    // id is valid then, using the pointer is not.
    animatorId = animatorObject->Id();
    return animatorObject->AddComponent<NumberAnimator>();
  }
  bool AnimatorGone() const { return engine::Object::Find(animatorId) == nullptr; }
  double Now() const { return engine.GetClock().Time(); }
  // Moves to an absolute time, so small frame errors do not add up over many steps.
  void AdvanceTo(double time) { engine.Advance(time - Now()); }

  engine::Engine engine;
  engine::Text& label = engine.CreateObject("CoinLabel").AddComponent<engine::Text>();
  engine::GameObject* animatorObject = nullptr;
  engine::ObjectId animatorId;
};

TEST_F(NumberAnimatorTest, ARiseOfAHundredCountsInTenStepsFromOneSecondOn) {
  const double started = Now();
  MakeAnimator().UpdateNumber(label, 100, 0);
  AdvanceTo(started + 0.95);
  EXPECT_EQ(label.GetText(), "old") << "the first step comes after a second";
  std::vector<std::string> steps;
  for (int step = 0; step < 10; ++step) {
    // Steps fall at 1.0, 1.1 and so on up to 1.9 s; reading 0.05 s later lands midway between two
    // of them.
    AdvanceTo(started + 1.0 + 0.1 * step + 0.05);
    steps.push_back(label.GetText());
    EXPECT_EQ(AnimatorGone(), step == 9) << "after step " << step + 1;
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"10", "20", "30", "40", "50", "60", "70", "80", "90",
                                             "100"}));
}

TEST_F(NumberAnimatorTest, EveryRiseEndsOnItsTargetAndRemovesTheAnimator) {
  const struct {
    const char* what;
    int oldCount;
    int count;
  } cases[] = {
      {"a rise of 5 counts coin by coin", 0, 5},
      {"a rise of 1", 41, 42},
      {"a rise of 9", 100, 109},
      {"a rise that is no multiple of ten", 0, 105},
      {"large counts where single precision cannot add one", 100000000, 100000005},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MakeAnimator().UpdateNumber(label, c.count, c.oldCount);
    engine.Advance(3.0);
    // The target is shown as a float, so the expected text takes the same conversion and its
    // rounding.
    EXPECT_EQ(label.GetText(), fmt::format("{}", static_cast<float>(c.count)));
    EXPECT_TRUE(AnimatorGone());
  }
}

TEST_F(NumberAnimatorTest, ACountNotAboveTheOldOneShowsAtOnce) {
  const struct {
    int oldCount;
    int count;
  } cases[] = {{500, 200}, {300, 300}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    MakeAnimator().UpdateNumber(label, c.count, c.oldCount);
    EXPECT_EQ(label.GetText(), std::to_string(c.count));
    // The text is there at once, but the removal is checked only after a frame has run.
    engine.Step(engine.FrameLength());
    EXPECT_TRUE(AnimatorGone());
  }
}

TEST_F(NumberAnimatorTest, EachCountUpHasItsOwnName) {
  MakeAnimator();
  const std::string first = animatorObject->Name();
  MakeAnimator();
  EXPECT_NE(animatorObject->Name(), first);
  EXPECT_EQ(first.rfind("NumberAnimator", 0), 0U);
}

}  // namespace
}  // namespace table
