// The single-player table's screen controls, placed by the scene in canvas units, keep clear
// of one another and of the player's cards, so each can be clicked and every hand read.
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "presentation/BasicPopup.h"
#include "table/BlackJackButton.h"
#include "table/ChipButton.h"
#include "table/Popup.h"
#include "table/SinglePlayerTableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace table::testing {
namespace {

struct Box {
  std::string name;
  // Edges, not a size, with y growing upwards, so bottom is the smaller value.
  float left, bottom, right, top;  // canvas units
};

// The comparisons are strict, so boxes that merely share an edge do not overlap: one ending at x
// 10 and another starting there are apart.
bool Overlap(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// Touching the outer edge still counts as inside.
bool Inside(const Box& inner, const Box& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.bottom >= outer.bottom &&
         inner.top <= outer.top;
}

Box Around(std::string name, engine::Vector3 centre, float width, float height) {
  return {std::move(name), centre.x - width / 2, centre.y - height / 2, centre.x + width / 2,
          centre.y + height / 2};
}

class SinglePlayerTableLayoutTest : public SinglePlayerTableFixture {
 protected:
  // A control drawn by its picture, where the canvas puts it.
  static Box Drawn(const engine::GameObject& object) {
    const engine::Image* image = object.GetComponent<engine::Image>();
    // A fatal gtest assertion cannot be used in a function that returns a value. The failure is
    // recorded here, and the empty box returned below keeps the null picture from being
    // dereferenced.
    EXPECT_TRUE(image != nullptr && image->GetSprite()) << object.Name() << " has no picture";
    if (image == nullptr || !image->GetSprite()) {
      return {object.Name(), 0, 0, 0, 0};
    }
    // The scale includes that of the parents, so a control under a scaled parent is measured at
    // its size on the canvas.
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    return Around(object.Name(), object.GetTransform().Position(),
                  image->GetSprite()->width * scale.x, image->GetSprite()->height * scale.y);
  }

  // Where a hand of up to five fanned cards can lie around a world point.
  Box HandArea(const char* name, engine::Vector3 world) {
    // Four steps of half a card plus one full card: 4 * 0.35 + 0.7 = 2.1 world units.
    constexpr float kFiveCardsWide = 0.7f * 0.5f * 4.0f + 0.7f;  // world units
    constexpr float kCardHigh = 1.0f;
    // Projecting two points one unit apart and subtracting cancels the canvas offset and leaves
    // the scale. It is measured along x and used for the height too, so it relies on both axes
    // having the same scale.
    const float pixelsPerUnit = engine.GetScreen().WorldToCanvasPoint({1, 0, 0}).x -
                                engine.GetScreen().WorldToCanvasPoint({}).x;
    return Around(name, engine.GetScreen().WorldToCanvasPoint(world),
                  kFiveCardsWide * pixelsPerUnit, kCardHigh * pixelsPerUnit);
  }

  std::vector<Box> Controls() {
    std::vector<Box> boxes;
    UIController& ui = *engine.FindObjectOfType<UIController>();
    // Pointers to members let one loop read the seven button fields; they must share one type for
    // the list to compile. A new button has to be added here and to the expected count in the
    // test.
    for (auto field : {&UIController::DealButton, &UIController::Button2X, &UIController::HitButton,
                       &UIController::SplitButton, &UIController::StandButton,
                       &UIController::ClearButton, &UIController::RebetButton}) {
      boxes.push_back(Drawn((ui.*field)->GetGameObject()));
    }
    for (const ChipButton* chip : engine.FindObjectsOfType<ChipButton>(true)) {
      boxes.push_back(Drawn(chip->GetGameObject()));
    }
    return boxes;
  }
};

TEST_F(SinglePlayerTableLayoutTest, ButtonsAndChipsStandApartOnScreenAndClearOfEveryHand) {
  const std::vector<Box> controls = Controls();
  // Seven buttons and nine chips. Without this check a missing chip would just mean fewer
  // comparisons, and the test would still pass.
  ASSERT_EQ(controls.size(), 7U + 9U);
  // The canvas has x 0 in its middle and y 0 at its bottom edge, 800 by 480 units in all.
  const Box screen{"screen", -400, 0, 400, 480};
  const float split = Manager().XSplitSpace;
  // Split hands lie to either side of the player's place by the split space and 2 world units
  // higher, so their areas are checked even though no hand is split here.
  const Box hands[] = {
      HandArea("the hand", Player().GetPosition()),
      HandArea("the left split hand", Player().GetPosition() + engine::Vector3{-split, 2.0f, 0.0f}),
      HandArea("the right split hand", Player().GetPosition() + engine::Vector3{split, 2.0f, 0.0f}),
      HandArea("the dealer's hand", DealerHand().GetPosition())};
  for (std::size_t i = 0; i < controls.size(); ++i) {
    EXPECT_TRUE(Inside(controls[i], screen)) << controls[i].name << " leaves the screen";
    // Starting after i compares each pair once and never a control with itself.
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      EXPECT_FALSE(Overlap(controls[i], controls[j]))
          << controls[i].name << " overlaps " << controls[j].name;
    }
    for (const Box& hand : hands) {
      EXPECT_FALSE(Overlap(controls[i], hand)) << controls[i].name << " covers " << hand.name;
    }
  }
}

TEST_F(SinglePlayerTableLayoutTest, EachPopupIsFramedInTheMiddleWithItsAnswersApart) {
  UIController& ui = *engine.FindObjectOfType<UIController>();
  const engine::GameObject* popups[] = {&ui.InsurencePopup->GetGameObject(),
                                        &ui.QuitPopup->GetGameObject(),
                                        &ui.LowAmountPopup->GetGameObject()};
  for (const engine::GameObject* popup : popups) {
    SCOPED_TRACE(popup->Name());
    const Box frame = Drawn(*popup);
    EXPECT_FLOAT_EQ((frame.left + frame.right) / 2, 0.0f);
    // Half of the canvas height of 480; the horizontal middle is 0 because x runs from -400 to
    // 400.
    EXPECT_FLOAT_EQ((frame.bottom + frame.top) / 2, 240.0f);
    const engine::GameObject* yes = popup->FindChild("YesButton");
    const engine::GameObject* no = popup->FindChild("NoButton");
    // Fatal, because both pointers are dereferenced right after.
    ASSERT_NE(yes, nullptr);
    ASSERT_NE(no, nullptr);
    const Box yesBox = Drawn(*yes);
    const Box noBox = Drawn(*no);
    EXPECT_FALSE(Overlap(yesBox, noBox));
    EXPECT_TRUE(Inside(yesBox, frame));
    EXPECT_TRUE(Inside(noBox, frame));
  }
}

}  // namespace
}  // namespace table::testing
