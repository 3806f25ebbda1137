/*
 * Checks where controls land in output pixels and which of them a click reaches. Each test builds
 * canvases and controls in its own engine, then has the fixture fit a letterbox to a window size,
 * give the engine's screen that size and lay the scene out. After a change to the scene a new
 * layout is made, and elements are looked up in it by name or by point.
 */
#include "render/ScreenLayout.h"

#include "RenderFixture.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace render::testing {
namespace {

class ScreenLayoutTest : public RenderFixture {
 protected:
  engine::GameObject& MakeCanvas(int order = 0) {
    engine::GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(order);
    return canvas;
  }

  // A chip-sized button with a picture, at canvas units from the bottom centre.
  engine::GameObject& MakePictureButton(engine::GameObject& canvas, const char* name, float x,
                                        float y) {
    engine::GameObject& object = engine.CreateObject(name, &canvas);
    object.GetTransform().SetLocalPosition({x, y, 0.0f});
    object.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("Chip100", 70, 70));
    object.AddComponent<engine::Button>();
    return object;
  }

  // The screen gets the size of the letterbox's area, not of the whole window, and both must be
  // set before the layout is built from them. A window of 1000 by 480 has an area 800 wide,
  // starting 100 pixels in.
  ScreenLayout Layout(int width = 800, int height = 480) {
    box = Letterbox::Fit(width, height);
    engine.GetScreen().SetSize(box.area.w, box.area.h);
    return ScreenLayout(engine, box, Text());
  }

  // Shares its name with the namespace; a name before :: is never looked up as a variable, so
  // engine::GameObject still works in the tests.
  engine::Engine engine;
  Letterbox box;
};

TEST_F(ScreenLayoutTest, CanvasUnitsCountFromTheBottomCentreAndGrowWithTheScreen) {
  engine::GameObject& canvas = MakeCanvas();
  MakePictureButton(canvas, "chip", -320.0f, 60.0f);
  const struct {
    int width, height;
    // Top-left corner and size in output pixels. At 800 by 480 the chip's centre is 400 - 320 = 80
    // across and 480 - 60 = 420 down; taking off half its 70 pixels gives 45 and 385.
    SDL_FRect expected;
  } cases[] = {
      {800, 480, {45.0f, 385.0f, 70.0f, 70.0f}},
      {1600, 960, {90.0f, 770.0f, 140.0f, 140.0f}},  // scale factor 2
      {1000, 480, {145.0f, 385.0f, 70.0f, 70.0f}},   // a bar of 100 on the left
  };
  for (const auto& c : cases) {
    const ScreenLayout layout = Layout(c.width, c.height);
    const LaidOutElement* chip = layout.Find("chip");
    ASSERT_NE(chip, nullptr);
    EXPECT_FLOAT_EQ(chip->rect.x, c.expected.x) << c.width;
    EXPECT_FLOAT_EQ(chip->rect.y, c.expected.y) << c.width;
    EXPECT_FLOAT_EQ(chip->rect.w, c.expected.w) << c.width;
    EXPECT_FLOAT_EQ(chip->rect.h, c.expected.h) << c.width;
  }
}

TEST_F(ScreenLayoutTest, AClickGoesToTheTopmostControlThatCanTakeIt) {
  engine::GameObject& canvas = MakeCanvas();
  engine::GameObject& below = MakePictureButton(canvas, "below", 0.0f, 100.0f);
  engine::GameObject& above = MakePictureButton(canvas, "above", 20.0f, 100.0f);
  engine::GameObject& label = engine.CreateObject("label", &canvas);
  label.GetTransform().SetLocalPosition({0.0f, 100.0f, 0.0f});
  label.AddComponent<engine::Text>().SetText("a label over both takes no clicks");
  // At 800 by 480 the buttons are centred at x 400 and 420, both at y 380, so they span 365 to 435
  // and 385 to 455: x 405 hits both, x 370 just the first.
  const SDL_FPoint overlap{405.0f, 380.0f};
  const SDL_FPoint belowOnly{370.0f, 380.0f};

  EXPECT_EQ(Layout().InteractiveAt(overlap), &above) << "the later sibling is drawn on top";
  EXPECT_EQ(Layout().InteractiveAt(belowOnly), &below);
  EXPECT_EQ(Layout().InteractiveAt({10.0f, 10.0f}), nullptr);

  above.GetComponent<engine::Button>()->SetInteractable(false);
  EXPECT_EQ(Layout().InteractiveAt(overlap), &below) << "an off control lets the click through";
  above.SetActive(false);
  EXPECT_EQ(Layout().Find("above"), nullptr) << "hidden elements are not laid out";
  EXPECT_EQ(Layout().InteractiveAt(overlap), &below);
}

TEST_F(ScreenLayoutTest, CanvasesDrawBySortingOrderAndControlsWithoutPicturesFitTheirLabels) {
  // The canvas made first has the higher order, so creation order alone would put its button
  // underneath. Both buttons are centred at 400, 280, the point clicked below.
  engine::GameObject& top = MakeCanvas(5);
  engine::GameObject& bottom = MakeCanvas(0);
  MakePictureButton(top, "onTop", 0.0f, 200.0f);
  MakePictureButton(bottom, "underneath", 0.0f, 200.0f);
  engine::GameObject& deal = engine.CreateObject("Deal", &bottom);
  deal.AddComponent<engine::Text>().SetText("Deal");
  deal.AddComponent<engine::Button>();
  engine::GameObject& name = engine.CreateObject("Name", &bottom);
  name.AddComponent<engine::InputField>();
  engine::GameObject& sound = engine.CreateObject("Sound", &bottom);
  sound.AddComponent<engine::Toggle>();

  const ScreenLayout layout = Layout();
  ASSERT_EQ(layout.Elements().size(), 5u);
  EXPECT_EQ(layout.Elements().back().object->Name(), "onTop");
  EXPECT_EQ(layout.InteractiveAt({400.0f, 280.0f})->Name(), "onTop");

  const SDL_FRect button = layout.Find("Deal")->rect;
  // The scale is 1 at the default window size, so text measured at 24 and the padding constants
  // compare directly with output pixels.
  const SDL_Point text = Text().Measure({{"Deal", false}}, 24);
  EXPECT_FLOAT_EQ(button.w, static_cast<float>(text.x) + 2 * ScreenLayout::kButtonPaddingX);
  EXPECT_FLOAT_EQ(button.h, static_cast<float>(text.y) + 2 * ScreenLayout::kButtonPaddingY);
  EXPECT_FLOAT_EQ(layout.Find("Name")->rect.w, ScreenLayout::kInputWidth);
  EXPECT_FLOAT_EQ(layout.Find("Sound")->rect.h, ScreenLayout::kToggleSize);
}

}  // namespace
}  // namespace render::testing
