/*
 * Checks that a sprite's drawn size is its own size times the combined scale of its object and the
 * parent, without a sign, and zero while no sprite is set.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct SizeCase {
  Vector3 parentScale;
  Vector3 childScale;
  float expectedWidth;
  float expectedHeight;
};

// A 2 x 3 sprite drawn by a child whose parent is scaled too.
TEST(SpriteRendererTest, DrawnSizeIsTheSpriteSizeTimesTheWorldScale) {
  Engine engine;
  GameObject& table = engine.CreateObject("table");
  GameObject& card = engine.CreateObject("card", &table);
  auto& renderer = card.AddComponent<SpriteRenderer>();
  renderer.SetSprite(MakeSprite("Heart13", 2.0f, 3.0f));

  const SizeCase cases[] = {
      {{1, 1, 1}, {1, 1, 1}, 2.0f, 3.0f},
      {{2, 2, 1}, {1.5f, 0.5f, 1}, 6.0f, 3.0f},
      {{1, 1, 1}, {0, 1, 1}, 0.0f, 3.0f},    // edge-on in the middle of a flip
      {{-1, 1, 1}, {1, -2, 1}, 2.0f, 6.0f},  // mirrored: the size stays positive
  };
  // One renderer serves all rows, so a size kept from an earlier scale would show up. In the
  // second row the width is 2 * 2 * 1.5 = 6 and the height 3 * 2 * 0.5 = 3.
  for (const auto& [parentScale, childScale, width, height] : cases) {
    table.GetTransform().SetLocalScale(parentScale);
    card.GetTransform().SetLocalScale(childScale);
    EXPECT_FLOAT_EQ(renderer.WorldWidth(), width) << childScale.x << " under " << parentScale.x;
    EXPECT_FLOAT_EQ(renderer.WorldHeight(), height) << childScale.y << " under " << parentScale.y;
  }
}

TEST(SpriteRendererTest, WithoutASpriteNothingIsDrawn) {
  Engine engine;
  GameObject& card = engine.CreateObject("card");
  card.GetTransform().SetLocalScale({3, 3, 1});
  auto& renderer = card.AddComponent<SpriteRenderer>();
  EXPECT_EQ(renderer.WorldWidth(), 0.0f);
  EXPECT_EQ(renderer.WorldHeight(), 0.0f);

  // Made without a size, the sprite is one unit wide, so the scale of 3 gives a width of 3.
  renderer.SetSprite(MakeSprite("CardBack"));
  EXPECT_FLOAT_EQ(renderer.WorldWidth(), 3.0f);
  // Null takes the sprite away again, and the size returns to zero although the scale is still 3.
  renderer.SetSprite(nullptr);
  EXPECT_EQ(renderer.WorldHeight(), 0.0f);
}

}  // namespace
}  // namespace engine
