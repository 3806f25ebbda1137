/*
 * Checks the set of changed areas that is gathered for a redraw. Rectangles are added one by one
 * and joined where they overlap or lie close, so the result stays a short list that covers every
 * addition and never covers a pixel twice. One test compares exact results, one tries many
 * scattered areas, and one asks about touching, covering and clipping.
 */
#include "render/DirtyRegion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace render::testing {
namespace {

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// What every region must hold: each added rectangle inside one of its rectangles, and no
// two of them sharing a pixel (an area drawn twice would show the later pass's clipping).
void ExpectCoversWithoutOverlap(const DirtyRegion& region, const std::vector<SDL_Rect>& added) {
  const std::vector<SDL_Rect>& rects = region.Rects();
  EXPECT_LE(rects.size(), DirtyRegion::kMaxRects);
  for (const SDL_Rect& rect : added) {
    EXPECT_TRUE(region.Covers(rect)) << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
  }
  for (std::size_t i = 0; i < rects.size(); ++i) {
    // Starting at i + 1 compares each pair once and no rectangle with itself. Rectangles that
    // merely share an edge do not intersect for SDL.
    for (std::size_t j = i + 1; j < rects.size(); ++j) {
      EXPECT_FALSE(SDL_HasIntersection(&rects[i], &rects[j])) << i << " and " << j;
    }
  }
}

TEST(DirtyRegionTest, JoinsWhatOverlapsOrLiesCloseAndKeepsDistantAreasApart) {
  // Results are compared by position, so their order counts too. In the overlap case the right
  // edge is 110 + 58 = 168 and the bottom 56 + 82 = 138, which gives 68 by 88 from (100, 50). In
  // the last case the third rectangle joins the first into one that ends at 205; that now overlaps
  // the second, so the joining must go on until 210 is reached.
  const struct {
    const char* name;
    std::vector<SDL_Rect> added;
    std::vector<SDL_Rect> expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"an empty rectangle is no change", {{10, 10, 0, 30}, {5, 5, 20, -1}}, {}},
      {"one card", {{100, 50, 58, 82}}, {{100, 50, 58, 82}}},
      {"a card's old and new place overlap",
       {{100, 50, 58, 82}, {110, 56, 58, 82}},
       {{100, 50, 68, 88}}},
      {"side by side, no pixel wasted", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
      {"two cards at opposite ends of the table",
       {{20, 20, 58, 82}, {700, 380, 58, 82}},
       {{20, 20, 58, 82}, {700, 380, 58, 82}}},
      {"a join that reaches a third",
       {{0, 0, 100, 10}, {0, 200, 100, 10}, {0, 5, 10, 200}},
       {{0, 0, 100, 210}}},
  };
  for (const auto& c : cases) {
    DirtyRegion region;
    for (const SDL_Rect& rect : c.added) {
      region.Add(rect);
    }
    ASSERT_EQ(region.Rects().size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const SDL_Rect& got = region.Rects()[i];
      const SDL_Rect& want = c.expected[i];
      EXPECT_TRUE(got.x == want.x && got.y == want.y && got.w == want.w && got.h == want.h)
          << c.name << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
    EXPECT_EQ(region.Empty(), c.expected.empty()) << c.name;
  }
}

TEST(DirtyRegionTest, ManyScatteredAreasStayFewCoveredAndApart) {
  // A fixed seed gives the same rectangles on each run, so a failure can be repeated.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> place(0, 760);
  std::uniform_int_distribution<int> size(1, 90);
  for (int round = 0; round < 50; ++round) {
    DirtyRegion region;
    std::vector<SDL_Rect> added;
    for (int i = 0; i < 20; ++i) {
      // Halving the second place keeps y at 380 or less. The braces evaluate their values from
      // left to right, so the draws come in a fixed order.
      added.push_back({place(random), place(random) / 2, size(random), size(random)});
      region.Add(added.back());
    }
    ExpectCoversWithoutOverlap(region, added);
  }
}

TEST(DirtyRegionTest, AnswersWhatItTouchesAndKeepsOnlyTheOutput) {
  DirtyRegion region;
  region.Add({-30, 400, 100, 120});  // a card leaving the window at the bottom left
  region.Add({500, 10, 40, 40});
  EXPECT_TRUE(region.Intersects({60, 470, 20, 20}));
  EXPECT_FALSE(region.Intersects({200, 200, 50, 50}));
  EXPECT_FALSE(region.Covers({490, 10, 40, 40}));  // partly outside every rectangle
  region.ClipTo({0, 0, 800, 480});
  // The first rectangle ran from x -30 to 70 and from y 400 to 520, so clipping leaves 0 to 70 and
  // 400 to 480, which is {0, 400, 70, 80}.
  ExpectCoversWithoutOverlap(region, {{0, 400, 70, 80}, {500, 10, 40, 40}});
  for (const SDL_Rect& rect : region.Rects()) {
    EXPECT_TRUE(Inside(rect, {0, 0, 800, 480}));
  }
  // What is left starts at y 400 and at x 500, both beyond 100, so nothing may remain, not even
  // empty rectangles.
  region.ClipTo({0, 0, 100, 100});
  EXPECT_TRUE(region.Empty());
}

}  // namespace
}  // namespace render::testing
