/*
 * Checks that an Image keeps its fill amount between 0 and 1, clamping infinities too, and ignores
 * NaN.
 */
#include "engine/Image.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(ImageTest, FillAmountIsClampedToTheUnitRangeAndNaNIsRefused) {
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    float requested;
    float kept;
  };
  const Case cases[] = {
      {0.25f, 0.25f}, {0.0f, 0.0f},      {1.0f, 1.0f},       {-0.5f, 0.0f},
      {1.5f, 1.0f},   {kInfinity, 1.0f}, {-kInfinity, 0.0f},
  };
  Engine engine;
  auto& image = engine.CreateObject("TimerRing").AddComponent<Image>();
  EXPECT_EQ(image.FillAmount(), 1.0f) << "a new image is drawn whole";
  for (const auto& [requested, kept] : cases) {
    image.SetFillAmount(requested);
    EXPECT_EQ(image.FillAmount(), kept) << requested;
  }
  // 0.75 is neither limit, so finding it afterwards proves that the NaN was refused and not
  // clamped. Comparisons with NaN are false, so a range check written with them alone can miss it.
  image.SetFillAmount(0.75f);
  image.SetFillAmount(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(image.FillAmount(), 0.75f);
}

}  // namespace
}  // namespace engine
