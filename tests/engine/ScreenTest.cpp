/*
 * Checks conversions between world, screen, viewport and canvas points against tables of window
 * sizes and camera settings, along with the scale factor and the refusal of impossible sizes. The
 * camera's height in world units fixes the pixels per unit, so a wider window shows more of the
 * world instead of stretching it. The table-driven point tests build a new Screen for each row, so
 * no setting carries over from the one before.
 */
#include "engine/Screen.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// A thousandth of slack in x and y absorbs float rounding of values such as 25/3. Depth gets none,
// so a conversion that did arithmetic on z could fail here.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_EQ(actual.z, expected.z) << what << ": depth is carried over";
}

TEST(ScreenTest, WorldAndScreenPointsMapBothWays) {
  struct Case {
    const char* name;
    int width;
    int height;
    float cameraHeight;
    Vector3 camera;
    Vector3 world;
    Vector3 screen;
  };
  // 480 pixels high showing 10 world units: 48 pixels per unit, in x as in y.
  const Case cases[] = {
      {"the camera's centre", 800, 480, 10, {}, {0, 0, 0}, {400, 240, 0}},
      {"right and down", 800, 480, 10, {}, {5, -2.5f, 3}, {640, 120, 3}},
      {"the bottom-left corner", 800, 480, 10, {}, {-25.0f / 3.0f, -5, 0}, {0, 0, 0}},
      {"a larger window", 1600, 960, 10, {}, {5, -2.5f, 0}, {1280, 240, 0}},
      {"a wider window", 1000, 480, 10, {}, {5, -2.5f, 0}, {740, 120, 0}},
      {"a moved, zoomed-out camera", 800, 480, 20, {10, 5, 0}, {0, 0, 0}, {160, 120, 0}},
  };
  // For the moved camera, 480 pixels over 20 units give 24 pixels per unit. The world origin lies
  // 10 left of and 5 below the camera, so it appears at 400 - 240 = 160 and 240 - 120 = 120.
  for (const Case& c : cases) {
    Screen screen;
    screen.SetSize(c.width, c.height);
    screen.SetCameraHeight(c.cameraHeight);
    screen.SetCameraPosition(c.camera);
    ExpectNear(screen.WorldToScreenPoint(c.world), c.screen, c.name);
    ExpectNear(screen.ScreenToWorldPoint(c.screen), c.world, c.name);
    ExpectNear(screen.ScreenToWorldPoint(screen.WorldToScreenPoint(c.world)), c.world, c.name);
  }
}

TEST(ScreenTest, ViewportPointsSpanTheCameraView) {
  struct Case {
    const char* name;
    int width;
    int height;
    Vector3 viewport;
    Vector3 world;
  };
  // A camera 10 units high at (10, 5): 50/3 units wide on 800 x 480, 6 wide on 480 x 800.
  const Case cases[] = {
      {"the bottom-left corner", 800, 480, {0, 0, 0}, {10 - 25.0f / 3.0f, 0, 0}},
      {"the top-right corner", 800, 480, {1, 1, 1}, {10 + 25.0f / 3.0f, 10, 1}},
      {"the centre", 800, 480, {0.5f, 0.5f, 0}, {10, 5, 0}},
      {"a portrait window's corner", 480, 800, {1, 1, 0}, {13, 10, 0}},
  };
  // Viewport 0 to 1 spans the camera's view, and depth passes through. In the portrait row the
  // half width is 3, which puts the right edge at 10 + 3 = 13 and the top at 5 + 5 = 10.
  for (const Case& c : cases) {
    Screen screen;
    screen.SetSize(c.width, c.height);
    screen.SetCameraPosition({10, 5, 0});
    ExpectNear(screen.ViewportToWorldPoint(c.viewport), c.world, c.name);
  }
  Screen portrait;
  portrait.SetSize(480, 800);
  EXPECT_FLOAT_EQ(portrait.Aspect(), 0.6f);
}

TEST(ScreenTest, TheScaleFactorFollowsTheWidth) {
  struct Case {
    int width;
    float factor;
  };
  const Case cases[] = {{800, 1.0f}, {1600, 2.0f}, {400, 0.5f}};
  Screen screen;
  // A new Screen starts at the size for which the scale factor is 1.
  EXPECT_EQ(screen.Width(), 800);
  EXPECT_EQ(screen.Height(), 480);
  for (const auto& [width, factor] : cases) {
    // The height stays at 480 in each row, so only the width can move the factor.
    screen.SetSize(width, 480);
    EXPECT_FLOAT_EQ(screen.ScaleFactor(), factor) << width;
  }
}

TEST(ScreenTest, CanvasPointsAreReferencePixelsFromTheBottomCentreAtAnyWindowSize) {
  struct Case {
    const char* name;
    int width;
    int height;
    Vector3 world;
    Vector3 canvas;
  };
  const Case cases[] = {
      {"the camera's centre", 800, 480, {0, 0, 2}, {0, 240, 2}},
      {"right and down", 800, 480, {5, -2.5f, 0}, {240, 120, 0}},
      {"the bottom-left corner", 800, 480, {-25.0f / 3.0f, -5, 0}, {-400, 0, 0}},
      {"a larger window keeps the place", 1600, 960, {5, -2.5f, 0}, {240, 120, 0}},
      {"a wider window shows more world", 1000, 480, {5, -2.5f, 0}, {192, 96, 0}},
  };
  // Canvas x counts from the middle of the window and y from the bottom, both divided by the scale
  // factor. At 1600 x 960 the screen point (1280, 240) gives (1280 - 800) / 2 = 240 and 240 / 2 =
  // 120. At 1000 x 480 the factor is 1.25, so (740 - 500) / 1.25 = 192 and 120 / 1.25 = 96.
  for (const Case& c : cases) {
    Screen screen;
    screen.SetSize(c.width, c.height);
    ExpectNear(screen.WorldToCanvasPoint(c.world), c.canvas, c.name);
  }
}

TEST(ScreenTest, ImpossibleSizesAreRefused) {
  Screen screen;
  screen.SetSize(0, 480);
  screen.SetSize(800, -1);
  screen.SetCameraHeight(0);
  // NaN compares false with everything, so a check for zero or less would let it through; it needs
  // to be caught in its own right.
  screen.SetCameraHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(screen.Width(), 800);
  EXPECT_EQ(screen.Height(), 480);
  EXPECT_EQ(screen.CameraHeight(), 10.0f);
  ExpectNear(screen.WorldToScreenPoint({}), {400, 240, 0}, "still usable");
}

}  // namespace
}  // namespace engine
