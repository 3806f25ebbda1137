/*
 * Checks that a list's scroll position stays between 0 at the top and 1 at the bottom, whether
 * moved by a step or set directly.
 */
#include "engine/ScrollContent.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(ScrollContentTest, ThePositionNeverPassesTheTopOrTheBottom) {
  Engine engine;
  auto& content = engine.CreateObject("History").AddComponent<ScrollContent>();
  EXPECT_EQ(content.ScrollPosition(), 0.0f) << "a list starts at the top";

  struct Step {
    float by;
    float position;
  };
  const Step steps[] = {{0.25f, 0.25f},  {0.5f, 0.75f}, {0.5f, 1.0f},
                        {-0.25f, 0.75f}, {-3.0f, 0.0f}, {0.0f, 0.0f}};
  // Each step starts from the last result. From 0.75 a step of 0.5 stops at 1, and the next -0.25
  // gives 0.75: the excess is dropped, not stored.
  for (const auto& [by, position] : steps) {
    content.ScrollBy(by);
    EXPECT_FLOAT_EQ(content.ScrollPosition(), position) << "by " << by;
  }

  content.SetScrollPosition(2.0f);
  EXPECT_EQ(content.ScrollPosition(), 1.0f);
  content.SetScrollPosition(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(content.ScrollPosition(), 1.0f) << "NaN is refused";
}

}  // namespace
}  // namespace engine
