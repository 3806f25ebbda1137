/*
 * Checks how a table of 800 by 480 is fitted into a window and how points are converted between
 * window and table. Fitting finds one scale and centres the area, and the conversions then use
 * that area in both directions.
 */
#include "render/Letterbox.h"

#include <gtest/gtest.h>

namespace render::testing {
namespace {

struct FitCase {
  const char* name;
  int width, height;
  SDL_Rect expected;
};

TEST(LetterboxTest, TheTableKeepsItsShapeCentredInAnyWindow) {
  // For the portrait phone the width decides: 480 / 800 is 0.6, so the height is 480 * 0.6 = 288
  // and the bar above is (800 - 288) / 2 = 256. An empty window still gets an area of one pixel,
  // never a zero size.
  const FitCase cases[] = {
      {"exact", 800, 480, {0, 0, 800, 480}},
      {"twice as large", 1600, 960, {0, 0, 1600, 960}},
      {"wide: bars left and right", 1000, 480, {100, 0, 800, 480}},
      {"tall: bars above and below", 800, 680, {0, 100, 800, 480}},
      {"phone portrait", 480, 800, {0, 256, 480, 288}},
      {"degenerate", 0, 0, {0, 0, 1, 1}},
  };
  for (const FitCase& c : cases) {
    const SDL_Rect area = Letterbox::Fit(c.width, c.height).area;
    EXPECT_EQ(area.x, c.expected.x) << c.name;
    EXPECT_EQ(area.y, c.expected.y) << c.name;
    EXPECT_EQ(area.w, c.expected.w) << c.name;
    EXPECT_EQ(area.h, c.expected.h) << c.name;
  }
}

TEST(LetterboxTest, ScreenPointsCountFromTheBottomLeftOfTheTable) {
  const Letterbox box = Letterbox::Fit(1000, 480);  // a bar of 100 pixels on the left
  const SDL_FPoint corner = box.ToScreen({100.0f, 480.0f});
  EXPECT_FLOAT_EQ(corner.x, 0.0f);
  EXPECT_FLOAT_EQ(corner.y, 0.0f);
  // Window y grows downwards and table y upwards, so the window's top edge becomes 480, and x
  // loses the bar: 500 - 100 = 400.
  const SDL_FPoint top = box.ToScreen({500.0f, 0.0f});
  EXPECT_FLOAT_EQ(top.x, 400.0f);
  EXPECT_FLOAT_EQ(top.y, 480.0f);
  const SDL_FPoint back = box.ToOutput(box.ToScreen({321.5f, 123.25f}));
  EXPECT_FLOAT_EQ(back.x, 321.5f);
  EXPECT_FLOAT_EQ(back.y, 123.25f);
}

}  // namespace
}  // namespace render::testing
