/*
 * Tests a loading screen that turns a fraction into a percentage text and a bar position. The
 * fixture builds a small scene, wires the loader's parts by hand and steps one frame so the loader
 * has started. The tests then call its methods directly and read the text, the transform and the
 * active state.
 */
#include "lobby/Loader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

#include <gtest/gtest.h>

namespace lobby {
namespace {

// A loader on a screen twice the designed width, with a frame 3 units wide and the bar at
// x = 10 in its designed place.
class LoaderTest : public ::testing::Test {
 protected:
  LoaderTest() {
    engine.GetScreen().SetSize(1600, 960);
    engine.RegisterScene("Loading", [this](engine::Engine& e) {
      engine::GameObject& object = e.CreateObject("Loader");
      loader = &object.AddComponent<Loader>();
      engine::GameObject& bar = e.CreateObject("FillBar", &object);
      bar.GetTransform().SetPosition({10.0f, 2.0f, 0.0f});
      auto& frame = e.CreateObject("FillWrapper", &object).AddComponent<engine::Image>();
      frame.SetSprite(engine::MakeSprite("Frame", 3.0f, 0.5f));
      // The parts are wired while the scene is built, before the frame in which the loader starts
      // and hides itself.
      loader->FillBar = bar;
      loader->FillWrapper = frame;
      loader->PercentageText = e.CreateObject("Percent", &object).AddComponent<engine::Text>();
    });
    engine.LoadFirstScene("Loading");
    engine.Step(1.0 / 60.0);
  }

  engine::Engine engine;
  Loader* loader = nullptr;
};

TEST_F(LoaderTest, ItHidesItselfWhenItStarts) {
  EXPECT_FALSE(loader->GetGameObject().ActiveSelf());
  loader->SetObjectStatusTo(true);
  EXPECT_TRUE(loader->GetGameObject().ActiveSelf());
}

TEST_F(LoaderTest, TheFractionShowsAsATruncatedPercentAndPlacesTheBar) {
  // The bar travels 3 * 2 = 6 units, so x = 10 - 6 + 6 * fraction, which gives 7 at 0.5. Rounding
  // would show 0.999 as "100%" before loading is done.
  const struct {
    float fraction;
    const char* text;
    float barX;
  } cases[] = {
      {0.0f, "0%", 10.0f - 6.0f},  // one frame width, scaled by 2, left of its place
      {0.5f, "50%", 10.0f - 3.0f},
      {0.999f, "99%", 10.0f - 6.0f + 6.0f * 0.999f},
      {1.0f, "100%", 10.0f},
  };
  for (const auto& row : cases) {
    // Successive calls must measure from the designed place; measuring from the bar's current
    // place would make these rows drift.
    loader->GetFillPercentage(row.fraction);
    EXPECT_EQ(loader->PercentageText->GetText(), row.text) << row.fraction;
    EXPECT_FLOAT_EQ(loader->FillBar->GetTransform().Position().x, row.barX) << row.fraction;
    EXPECT_FLOAT_EQ(loader->FillBar->GetTransform().Position().y, 2.0f) << row.fraction;
  }
}

}  // namespace
}  // namespace lobby
