#include "render/SceneDrawer.h"

#include "SoftwareTarget.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "render/FontBook.h"
#include "render/ScreenLayout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace render::testing {
namespace {

// A window wider than the table's shape, so the letterbox has bars beside it.
constexpr int kOutputWidth = 900;
constexpr int kOutputHeight = 500;

// One software target whose drawer redraws only what changed, and one whose drawer draws
// every frame whole; after every change to the scene both must show the same pixels.
class SceneDrawerTest : public ::testing::Test {
 protected:
  struct Side {
    explicit Side(FontBook& fonts) : drawer(target.Renderer(), fonts) {}
    SoftwareTarget target{kOutputWidth, kOutputHeight};
    SceneDrawer drawer;
  };

  SceneDrawerTest() {
    std::string error;
    fonts_ = FontBook::Open(FontBook::SystemFontFolders(), error);
    EXPECT_NE(fonts_, nullptr) << error;
    changes_ = std::make_unique<Side>(*fonts_);
    whole_ = std::make_unique<Side>(*fonts_);
    box_ = Letterbox::Fit(kOutputWidth, kOutputHeight);
    engine_.GetScreen().SetSize(box_.area.w, box_.area.h);
  }

  engine::SpriteRenderer& AddCard(const char* name, const char* picture, engine::Vector3 at) {
    engine::GameObject& card = engine_.CreateObject(name);
    card.GetTransform().SetPosition(at);
    auto& renderer = card.AddComponent<engine::SpriteRenderer>();
    renderer.SetSprite(engine::MakeSprite(picture, 1.2f, 1.7f));
    return renderer;
  }

  // Draws the next frame on both sides; false if the side drawing changes saw none.
  bool DrawFrame() {
    const ScreenLayout changesLayout(engine_, box_, changes_->drawer.Text());
    const bool changed = changes_->drawer.Compose(engine_, box_, changesLayout);
    if (changed) {
      changes_->drawer.Execute();
    }
    const ScreenLayout wholeLayout(engine_, box_, whole_->drawer.Text());
    whole_->drawer.Invalidate();
    EXPECT_TRUE(whole_->drawer.Compose(engine_, box_, wholeLayout));
    whole_->drawer.Execute();
    return changed;
  }

  // Output pixels the last frame drew on the side that draws changes.
  std::int64_t DrawnPixels() const {
    std::int64_t pixels = 0;
    for (const SDL_Rect& area : changes_->drawer.DrawnAreas()) {
      pixels += std::int64_t{area.w} * area.h;
    }
    return pixels;
  }

  std::unique_ptr<FontBook> fonts_;
  engine::Engine engine_;
  Letterbox box_;
  std::unique_ptr<Side> changes_;
  std::unique_ptr<Side> whole_;
};

TEST_F(SceneDrawerTest, RedrawingOnlyTheChangesShowsWhatAWholeRedrawShows) {
  engine::SpriteRenderer& first = AddCard("first", "Heart13", {-1.0f, -2.0f, 0.0f});
  engine::SpriteRenderer& second = AddCard("second", "CardBack", {-0.4f, -1.8f, 0.0f});
  engine::SpriteRenderer& chip = AddCard("chip", "Chip100", {3.0f, 1.0f, 0.0f});
  engine::GameObject& canvas = engine_.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::GameObject& bar = engine_.CreateObject("bar", &canvas);
  bar.GetTransform().SetLocalPosition({-200.0f, 120.0f, 0.0f});
  auto& barImage = bar.AddComponent<engine::Image>();
  barImage.SetSprite(engine::MakeSprite("Heart12", 110, 150));  // detail across its width
  engine::GameObject& ring = engine_.CreateObject("ring", &canvas);
  ring.GetTransform().SetLocalPosition({250.0f, 300.0f, 0.0f});
  auto& ringImage = ring.AddComponent<engine::Image>();
  ringImage.SetSprite(engine::MakeSprite("TimerRing", 90, 90));
  engine::GameObject& label = engine_.CreateObject("label", &canvas);
  label.GetTransform().SetLocalPosition({0.0f, 200.0f, 0.0f});
  auto& text = label.AddComponent<engine::Text>();
  text.SetText("Balance 1000");
  engine::SpriteRenderer* third = nullptr;

  const struct {
    const char* name;
    std::function<void()> change;
  } steps[] = {
      {"the first frame", [] {}},
      {"a card slides by a fraction of a pixel",
       [&] {
         first.GetTransform().SetPosition({-0.98f, -1.99f, 0.0f});
       }},
      {"a card slides over another",
       [&] {
         first.GetTransform().SetPosition({-0.3f, -1.7f, 0.0f});
       }},
      {"the order of two overlapping cards swaps", [&] { first.SetSortingOrder(2); }},
      {"a card turns", [&] { second.GetTransform().SetRotation(30.0f); }},
      {"a card is halfway through a flip",
       [&] {
         first.GetTransform().SetLocalScale({-0.4f, 1.0f, 1.0f});
       }},
      {"a chip slides over a corner of the turned card",
       [&] {
         chip.GetTransform().SetPosition({0.5f, -0.6f, 0.0f});
       }},
      {"a card is dealt from above the table",
       [&] {
         third = &AddCard("third", "Spade1", {2.0f, 5.3f, 0.0f});
       }},
      {"a chip goes away", [&] { chip.SetEnabled(false); }},
      {"a bar fills partly", [&] { barImage.SetFillAmount(0.37f); }},
      {"the bar fills further", [&] { barImage.SetFillAmount(0.52f); }},
      {"a card slides under a part of the bar",
       [&] {
         third->GetTransform().SetPosition({-4.6f, -2.6f, 0.0f});
       }},
      {"the timer ring sweeps", [&] { ringImage.SetFillAmount(0.61f); }},
      {"the timer ring sweeps on", [&] { ringImage.SetFillAmount(0.58f); }},
      {"a card passes over a part of the ring",
       [&] {
         third->GetTransform().SetPosition({4.6f, 1.9f, 0.0f});
       }},
      {"a label changes", [&] { text.SetText("Balance 900"); }},
      {"a card leaves over the table's edge",
       [&] {
         second.GetTransform().SetPosition({-8.3f, -4.5f, 0.0f});
       }},
  };
  for (const auto& step : steps) {
    step.change();
    EXPECT_TRUE(DrawFrame()) << step.name;
    EXPECT_EQ(DifferingPixels(changes_->target.Pixels(), whole_->target.Pixels()), 0u) << step.name;
  }
}

// The output pixels of a card's top-left corner index (the rank and suit of a card picture,
// about 30 pixels in from its corner), for a card of AddCard's size centred at `centre`.
std::vector<std::uint32_t> CornerPixels(const std::vector<std::uint32_t>& pixels,
                                        const engine::Screen& screen, const Letterbox& box,
                                        engine::Vector3 centre) {
  constexpr float kCardWidth = 1.2f;  // world units, as AddCard makes them
  constexpr float kCardHeight = 1.7f;
  const engine::Vector3 index =
      centre + engine::Vector3{-kCardWidth * 40.0f / 140.0f, kCardHeight * 70.0f / 200.0f, 0.0f};
  const engine::Vector3 point = screen.WorldToScreenPoint(index);
  const SDL_FPoint output = box.ToOutput({point.x, point.y});
  const int reach = static_cast<int>(kCardWidth * 14.0f / 140.0f *
                                     static_cast<float>(screen.Height()) / screen.CameraHeight());
  std::vector<std::uint32_t> corner;
  for (int y = static_cast<int>(output.y) - reach; y <= static_cast<int>(output.y) + reach; ++y) {
    for (int x = static_cast<int>(output.x) - reach; x <= static_cast<int>(output.x) + reach; ++x) {
      corner.push_back(
          pixels[static_cast<std::size_t>(y) * kOutputWidth + static_cast<std::size_t>(x)] &
          0xFFFFFF);
    }
  }
  return corner;
}

TEST_F(SceneDrawerTest, EveryCardOfAFanShowsItsCornerIndexWhateverOrderTheCardsWereMadeIn) {
  // Pooled cards are made in shoe order, not in the order a hand receives them: here the
  // newest card of the fan was made first. Each lies half a card right of the one before
  // and a little nearer the viewer.
  struct FanCard {
    const char* picture;
    engine::Vector3 centre;
  };
  const FanCard fan[] = {{"Heart13", {1.2f, 0.0f, -0.3f}},
                         {"Diamond4", {0.6f, 0.0f, -0.2f}},
                         {"Ispade8", {0.0f, 0.0f, -0.1f}}};
  std::vector<engine::SpriteRenderer*> cards;
  for (const FanCard& card : fan) {
    cards.push_back(&AddCard(card.picture, card.picture, card.centre));
  }
  for (std::size_t shown = 0; shown < cards.size(); ++shown) {
    SCOPED_TRACE(fan[shown].picture);
    for (std::size_t other = 0; other < cards.size(); ++other) {
      cards[other]->SetEnabled(other == shown);
    }
    DrawFrame();
    const std::vector<std::uint32_t> alone =
        CornerPixels(whole_->target.Pixels(), engine_.GetScreen(), box_, fan[shown].centre);
    for (engine::SpriteRenderer* card : cards) {
      card->SetEnabled(true);
    }
    DrawFrame();
    EXPECT_EQ(CornerPixels(whole_->target.Pixels(), engine_.GetScreen(), box_, fan[shown].centre),
              alone)
        << "another card covers this card's corner index";
  }
}

TEST_F(SceneDrawerTest, AFrameDrawsOnlyAroundWhatMovedAndNothingWhenNothingDid) {
  engine::SpriteRenderer& card = AddCard("card", "Heart13", {0.0f, 0.0f, 0.0f});
  AddCard("other", "CardBack", {-5.0f, 2.0f, 0.0f});
  ASSERT_TRUE(DrawFrame());
  EXPECT_EQ(DrawnPixels(), std::int64_t{kOutputWidth} * kOutputHeight);  // the first: all

  EXPECT_FALSE(DrawFrame());

  card.GetTransform().SetPosition({0.1f, 0.05f, 0.0f});
  ASSERT_TRUE(DrawFrame());
  // The 60 by 85 pixel card's old and new places, 5 and 3 pixels apart, with a margin.
  EXPECT_GT(DrawnPixels(), 65 * 88);
  EXPECT_LT(DrawnPixels(), 72 * 95);

  changes_->drawer.Invalidate();  // the window's picture was lost
  ASSERT_TRUE(DrawFrame());
  EXPECT_EQ(DrawnPixels(), std::int64_t{kOutputWidth} * kOutputHeight);
  EXPECT_EQ(DifferingPixels(changes_->target.Pixels(), whole_->target.Pixels()), 0u);
}

}  // namespace
}  // namespace render::testing
