/*
 * Checks how emotions are laid out on pages, played, sent and received. The path under test starts
 * at a button on a page, passes through the panel, which reports the choice through EmotionSent,
 * and ends in an Imotion that plays over a seat and removes itself. A received emotion enters at
 * ShowSeatEmotion, which returns null when there is nothing to show. The tests drive time through
 * engine.Advance, so what they see depends on how far the clock was moved.
 */
#include "social/ImotionsInterface.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/SpriteRenderer.h"
#include "social/ImoButton.h"
#include "social/Imotion.h"
#include "social/ScrollPage.h"
#include "social/SocialTableFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace social::testing {
namespace {

class ImotionsInterfaceTest : public SocialTableFixture {
 protected:
  ImotionsInterfaceTest() {
    // Keeps each report as a (page, emotion) pair in the order sent, so a test can compare the
    // whole list or require it to be empty.
    Panel().EmotionSent.Add([this](int page, int emotion) { sent.emplace_back(page, emotion); });
  }

  ImotionsInterface& Panel() { return *engine.FindObjectOfType<ImotionsInterface>(true); }
  std::vector<Imotion*> Shown() { return engine.FindObjectsOfType<Imotion>(); }

  // Sprite names restart at Frame0 in each recipe, so a name tells which frame is showing but not
  // which emotion it belongs to.
  static std::vector<EmotionRecipe> Recipes(int count, int frames) {
    std::vector<EmotionRecipe> recipes(static_cast<std::size_t>(count));
    for (EmotionRecipe& recipe : recipes) {
      for (int frame = 0; frame < frames; ++frame) {
        recipe.frames.push_back(engine::MakeSprite("Frame" + std::to_string(frame)));
      }
    }
    return recipes;
  }

  std::vector<std::pair<int, int>> sent;
};

TEST_F(ImotionsInterfaceTest, APageLaysItsButtonsOutInRowsOfFour) {
  struct PageCase {
    int emotions;
    std::vector<float> rowOf;  // the y of each button, by emotion
    // One more than the number of rows: ten buttons take three rows and expect 4 x 50 = 200, eight
    // take two and expect 3 x 50 = 150.
    float contentHeights;      // in template heights
  };
  const PageCase cases[] = {
      {10, {0, 0, 0, 0, -1, -1, -1, -1, -2, -2}, 4.0f},
      {8, {0, 0, 0, 0, -1, -1, -1, -1}, 3.0f},
  };
  for (const PageCase& c : cases) {
    engine::GameObject& object = engine.CreateObject("TestPage");
    auto& page = object.AddComponent<ScrollPage>();
    page.IMOButton = {"ImoButton", [](engine::GameObject& button) {
                        button.AddComponent<engine::Image>();
                        button.AddComponent<engine::Button>();
                        button.AddComponent<ImoButton>();
                      }};
    page.ButtonPosition = {10.0f, 100.0f, 0.0f};
    page.ButtonWidth = 60.0f;
    page.ButtonHeight = 50.0f;
    page.PageID = 2;
    page.CreatePage(Recipes(c.emotions, 1), 4, 1.0f);
    ASSERT_EQ(page.Buttons.size(), static_cast<std::size_t>(c.emotions));
    for (int k = 0; k < c.emotions; ++k) {
      const ImoButton& button = *page.Buttons[static_cast<std::size_t>(k)].Get();
      EXPECT_EQ(button.ImoID, k);
      EXPECT_EQ(button.PageID, 2);
      EXPECT_EQ(button.Imo_Image->GetSprite()->name, "Frame0") << "the first frame is the icon";
      EXPECT_FLOAT_EQ(button.Imo_Image->GetSprite()->width, 60.0f) << "drawn at the button's size";
      // Steps are the button's size plus 5: button 5 is in column 1 of the second row, so x is 10
      // + 65 = 75 and y is 100 - 55 = 45.
      EXPECT_FLOAT_EQ(button.GetPosition().x, 10.0f + static_cast<float>(k % 4) * 65.0f);
      EXPECT_FLOAT_EQ(button.GetPosition().y,
                      100.0f + c.rowOf[static_cast<std::size_t>(k)] * 55.0f);
    }
    EXPECT_FLOAT_EQ(page.ContentHeight, 50.0f * c.contentHeights);
    // Removes this case's page before the next case builds its own under the same name.
    engine.Destroy(object);
  }
}

TEST_F(ImotionsInterfaceTest, AnEmotionPlaysItsFramesOnceAndRemovesItself) {
  // Page 1 now holds a single emotion of five frames, which CreateEmotion picks by page 1, index
  // 0.
  Panel().ImotionsOne = Recipes(1, 5);
  Imotion* emotion = Panel().CreateEmotion(1, 0, {1.0f, 2.0f, 0.0f});
  ASSERT_NE(emotion, nullptr);
  // The picture is raised 3.05 above the position passed in.
  EXPECT_FLOAT_EQ(emotion->GetTransform().Position().y, 2.0f + 3.05f);
  // The emotion destroys itself during the test, so the later checks go through weak references;
  // the plain pointer must not be used after the removal.
  const engine::Weak<engine::SpriteRenderer> picture = emotion->SPRender;
  const engine::Weak<Imotion> alive = *emotion;
  const double created = engine.GetClock().Time();
  // Frames 1 to 4 show 0.5, 0.7, 0.9 and 1.1 s after the copy starts (in the frame after
  // its creation); the fifth at 1.3 s, with the removal.
  constexpr double kStartFrame = 1.0 / 60.0;
  EXPECT_EQ(picture->GetSprite()->name, "Frame0") << "the first frame until the play begins";
  for (int frame = 0; frame < 4; ++frame) {
    // Each advance is the distance to an absolute time, so rounding to engine steps does not add
    // up over the passes. The extra 0.005 lands just after the change: pass 1 looks 0.705 s after
    // the start and expects Frame1.
    engine.Advance(created + kStartFrame + 0.5 + 0.2 * frame + 0.005 - engine.GetClock().Time());
    ASSERT_TRUE(alive) << "frame " << frame + 1;
    EXPECT_EQ(picture->GetSprite()->name, "Frame" + std::to_string(frame));
  }
  // Brackets the removal at 1.3 s: still alive at 1.29, gone after another 0.02.
  engine.Advance(created + kStartFrame + 1.29 - engine.GetClock().Time());
  EXPECT_TRUE(alive);
  engine.Advance(0.02);
  EXPECT_FALSE(alive) << "removed in the step that shows the last frame";
}

TEST_F(ImotionsInterfaceTest, ChoosingAnEmotionSendsItAndShowsItOverTheLocalSeat) {
  Panel().SetPanelStatus(true);
  engine.Advance(0.5);
  EXPECT_TRUE(Panel().PageOne->GetGameObject().ActiveSelf()) << "opens on page 1";
  EXPECT_FALSE(Panel().PageTwo->GetGameObject().ActiveSelf());
  Panel().GetPageIndex(3);
  EXPECT_TRUE(Panel().PageThree->GetGameObject().ActiveSelf());
  EXPECT_FALSE(Panel().PageOne->GetGameObject().ActiveSelf());

  // Pressing the button itself covers the link from button to panel; its position 2 on page 3 must
  // come out as the pair {3, 2}.
  Panel().PageThree->Buttons.at(2)->Imo_Button->Press();
  engine.Advance(0.5);
  EXPECT_FALSE(Panel().IsOpen()) << "choosing closes the panel";
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{3, 2}}));
  const std::vector<Imotion*> shown = Shown();
  ASSERT_EQ(shown.size(), 1U);
  // Only x is compared, because the picture is raised above the seat in y.
  EXPECT_FLOAT_EQ(shown.front()->GetTransform().Position().x, Player().GetPosition().x);
  engine.Advance(3.0);
  EXPECT_TRUE(Shown().empty()) << "played once and removed";
}

TEST_F(ImotionsInterfaceTest, APlayerWithoutASeatSendsNothing) {
  // Standing is the one thing changed here: the choice still closes the panel, but an alert takes
  // the place of the message and the picture.
  Player().PlayerSitted = false;
  Panel().SetPanelStatus(true);
  Panel().GetClickedImotion(0, 1);
  engine.Advance(0.5);
  EXPECT_FALSE(Panel().IsOpen());
  EXPECT_EQ(AlertText(), "Player is not seated");
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(Shown().empty());
}

TEST_F(ImotionsInterfaceTest, AReceivedEmotionShowsOverItsSeatUnlessMutedOrUnknown) {
  table::CardPlayer& bob = SeatOther("Bob", 500);
  // The arguments are page, emotion and seat; pages count from 1 and emotions from 0.
  Imotion* shown = Panel().ShowSeatEmotion(2, 1, kOtherSeat);
  ASSERT_NE(shown, nullptr);
  EXPECT_FLOAT_EQ(shown->GetTransform().Position().x, bob.GetPosition().x);
  EXPECT_EQ(Panel().ShowSeatEmotion(4, 0, kOtherSeat), nullptr) << "no page 4";
  EXPECT_EQ(Panel().ShowSeatEmotion(1, 99, kOtherSeat), nullptr) << "beyond the page";
  EXPECT_EQ(Panel().ShowSeatEmotion(1, 0, 4), nullptr) << "an empty seat";
  // Muting goes by the player's name while the emotion arrives with a seat, so the seat's occupant
  // decides whether it shows.
  MuteList::Of(engine).Mute("Bob");
  EXPECT_EQ(Panel().ShowSeatEmotion(1, 0, kOtherSeat), nullptr) << "muted here";
  // The same page and emotion as the muted call, so the null above came from the mute and not from
  // a missing emotion.
  EXPECT_NE(Panel().ShowSeatEmotion(1, 0, kLocalSeat), nullptr) << "others still show";
}

}  // namespace
}  // namespace social::testing
