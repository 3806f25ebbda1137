#include "presentation/FullscreenSprite.h"

#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"

#include <gtest/gtest.h>

namespace presentation {
namespace {

// Builds the background as a scene would: picture, scale and place set before it wakes.
engine::GameObject& MakeBackground(engine::Engine& engine, const engine::SpriteRef& picture) {
  return engine.Instantiate({"Background", [picture](engine::GameObject& object) {
                               object.AddComponent<engine::SpriteRenderer>().SetSprite(picture);
                               object.GetTransform().SetLocalScale({2, 1, 3});
                               object.GetTransform().SetLocalPosition({3, 4, 5});
                               object.AddComponent<FullscreenSprite>();
                             }});
}

TEST(FullscreenSpriteTest, ScalesByTheWidthOfALandscapeViewAndTheHeightOfAPortraitOne) {
  struct Case {
    const char* name;
    int width;
    int height;
    float factor;
  };
  // The camera shows 10 units high; the picture is 4 x 2 units, so fitting the other side
  // would give a different factor in every case.
  const Case cases[] = {
      {"landscape: 50/3 units wide", 800, 480, 50.0f / 3.0f / 4.0f},
      {"portrait: 10 units high", 480, 800, 10.0f / 2.0f},
      {"square counts as landscape", 600, 600, 10.0f / 4.0f},
  };
  for (const Case& c : cases) {
    engine::Engine engine;
    engine.GetScreen().SetSize(c.width, c.height);
    engine::GameObject& background = MakeBackground(engine, engine::MakeSprite("Table", 4, 2));
    const engine::Vector3 scale = background.GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 2 * c.factor, 1e-4f) << c.name;
    EXPECT_NEAR(scale.y, 1 * c.factor, 1e-4f) << c.name;
    EXPECT_EQ(scale.z, 0.0f) << c.name;
    EXPECT_EQ(background.GetTransform().Position(), (engine::Vector3{})) << c.name;
  }
}

TEST(FullscreenSpriteTest, APictureWithoutASizeIsLeftAsItIs) {
  engine::Engine engine;
  engine::GameObject& background = MakeBackground(engine, engine::MakeSprite("Table", 0, 2));
  EXPECT_EQ(background.GetTransform().LocalScale(), (engine::Vector3{2, 1, 3}));
  EXPECT_EQ(background.GetTransform().Position(), (engine::Vector3{3, 4, 5}));
}

}  // namespace
}  // namespace presentation
