/*
 * Checks which points a tap area covers, which sizes it accepts and when a tap reaches its
 * listeners. The area sits on a seat at local (2, 1) under a table, so scaling or deactivating the
 * table reaches it through the hierarchy.
 */
#include "engine/TapArea.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

class TapAreaTest : public ::testing::Test {
 protected:
  Engine engine;
  // Each of these initialisers uses a member above it, so their order matters.
  GameObject& table = engine.CreateObject("Table");
  GameObject& seat = engine.CreateObject("Seat", &table);
  TapArea& area = seat.AddComponent<TapArea>();

  void SetUp() override { seat.GetTransform().SetLocalPosition({2, 1, 0}); }
};

TEST_F(TapAreaTest, ContainsUsesTheObjectsWorldPositionAndScale) {
  struct Case {
    float tableScale;
    float width;
    float height;
    Vector3 offset;
    Vector3 point;
    bool inside;
  };
  const Case cases[] = {
      {1, 2, 1, {}, {2, 1, 0}, true},
      {1, 2, 1, {}, {3, 1.5f, 0}, true},  // on the corner
      {1, 2, 1, {}, {3.01f, 1, 0}, false},
      {1, 2, 1, {}, {2, 1.51f, 0}, false},
      {1, 2, 1, {}, {2, 1, 7}, true},  // depth does not matter
      {1, 2, 1, {1, 0, 0}, {3.9f, 1, 0}, true},
      {1, 2, 1, {1, 0, 0}, {1.9f, 1, 0}, false},
      // Scaled by 2: the seat sits at (4, 2), the offset becomes 2 and the size 4 x 2.
      {2, 2, 1, {1, 0, 0}, {7.9f, 2.9f, 0}, true},
      {2, 2, 1, {1, 0, 0}, {3.9f, 2, 0}, false},
      // Mirrored: the seat sits at (-2, -1) and the size stays positive.
      {-1, 2, 1, {}, {-2.9f, -1.4f, 0}, true},
      {1, 0, 1, {}, {2, 1, 0}, false},  // no width: nothing inside
  };
  // With offset 1 and width 2 the centre is at x = 3 and the area spans 2 to 4: 3.9 is inside, 1.9
  // is not. With the table at scale 2 the centre moves to 4 + 2 = 6 and the span to 4 to 8, so 7.9
  // is inside and 3.9 is not.
  for (const Case& c : cases) {
    table.GetTransform().SetLocalScale({c.tableScale, c.tableScale, 1});
    area.SetSize(c.width, c.height);
    area.SetOffset(c.offset);
    EXPECT_EQ(area.Contains(c.point), c.inside)
        << "scale " << c.tableScale << ", size " << c.width << ", offset " << c.offset.x
        << ", point (" << c.point.x << ", " << c.point.y << ")";
  }
}

TEST_F(TapAreaTest, BadSizesAreRefused) {
  area.SetSize(2, 3);
  area.SetSize(-1, 3);
  // Infinity is not negative, so a check on the sign alone would accept it.
  area.SetSize(2, std::numeric_limits<float>::infinity());
  EXPECT_EQ(area.Width(), 2.0f);
  EXPECT_EQ(area.Height(), 3.0f);
}

TEST_F(TapAreaTest, ATapRunsTheListenersOnlyWhileActiveAndEnabled) {
  int taps = 0;
  area.AddListener([&] { ++taps; });
  EXPECT_TRUE(area.Tap());
  area.SetEnabled(false);
  EXPECT_FALSE(area.Tap());
  area.SetEnabled(true);
  // The area itself is enabled again here, so the inactive parent is the only thing left to block
  // the tap.
  table.SetActive(false);
  EXPECT_FALSE(area.Tap());
  // A refused tap must also leave the listeners alone; the return value by itself would not show
  // that.
  EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace engine
