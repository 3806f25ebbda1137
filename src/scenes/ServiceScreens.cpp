/*
 * Builds the leaderboard and the rating question under the canvas and wires each popup component
 * to the objects it works with. Both start from MakePopupObject, which makes the animated, framed
 * and titled shell; the builder then adds the popup component, fills its fields and hangs the
 * buttons on the shell. The leaderboard's rows are not made while building: the popup receives a
 * template that can make one. The listeners that act on a popup hold it weakly, so a press after
 * it is gone does nothing.
 */
#include "scenes/ServiceScreens.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ScrollContent.h"
#include "engine/Text.h"
#include "scenes/SceneWiring.h"
#include "services/HighScorePopup.h"
#include "services/HighScoreRow.h"
#include "services/PlayGamesController.h"
#include "services/PlayServices.h"
#include "services/RateUsPopup.h"

#include <fmt/format.h>

#include <string>

namespace scenes {
namespace {

// Canvas units (see the window's layout): the popups sit in the middle of the table.
constexpr engine::Vector3 kPopupPlace{0.0f, 240.0f, 0.0f};
constexpr int kLeaderboardButtonRow = 1;  // in the top-right column, under the settings
constexpr float kPopupWidth = 600.0f;
constexpr float kPopupHeight = 420.0f;
constexpr float kStarSize = 48.0f;
constexpr float kMedalSize = 32.0f;
// Places inside a popup count from its middle. The frame is 420 high, so its edges lie at 210 and
// -210, and Close at -170 keeps 40 units from the bottom.
constexpr engine::Vector3 kSubmitPlace{0.0f, -60.0f, 0.0f};
constexpr engine::Vector3 kFirstRowPlace{0.0f, 110.0f, 0.0f};
constexpr engine::Vector3 kCloseButtonPlace{0.0f, -170.0f, 0.0f};
constexpr float kRankX = -220.0f;
constexpr float kMedalX = -170.0f;
constexpr float kPhotoX = -120.0f;
constexpr float kNameX = 0.0f;
constexpr float kScoreX = 200.0f;
constexpr float kStarStep = 60.0f;
constexpr double kPopupSeconds = 0.3;

// The popup rises from below the view to its place.
engine::AnimationClip RiseClip() {
  engine::AnimationClip clip;
  clip.name = presentation::AnimatedPopup::kClipName;
  clip.length = kPopupSeconds;
  // The start is the resting place with y negated: the frame's middle is at -240 and its top at
  // -240 + 210 = -30, just below the screen. A popup higher than 480 would already show at the
  // start.
  clip.tracks.push_back(
      {engine::AnimatedProperty::LocalPosition,
       {{0.0, {kPopupPlace.x, -kPopupPlace.y, 0.0f}}, {kPopupSeconds, kPopupPlace}}});
  return clip;
}

// Leaves the popup component to the caller, as the two popups need different ones; by then the
// object already has its clip, frame and title.
engine::GameObject& MakePopupObject(engine::Engine& engine, const char* name, const char* title,
                                    engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject(name, &canvas);
  object.GetTransform().SetLocalPosition(kPopupPlace);
  object.AddComponent<engine::Animation>().AddClip(RiseClip());
  object.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("PopupFrame", kPopupWidth, kPopupHeight));
  engine::GameObject& heading = engine.CreateObject("Title", &object);
  heading.GetTransform().SetLocalPosition({0.0f, 170.0f, 0.0f});
  heading.AddComponent<engine::Text>().SetText(title);
  return object;
}

engine::Text& MakeRowText(engine::GameObject& row, const char* name, float x) {
  engine::GameObject& object = row.GetEngine().CreateObject(name, &row);
  object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  return object.AddComponent<engine::Text>();
}

engine::Image& MakeRowImage(engine::GameObject& row, const char* name, float x) {
  engine::GameObject& object = row.GetEngine().CreateObject(name, &row);
  object.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
  return object.AddComponent<engine::Image>();
}

// The recipe captures nothing, so the popup can keep it and use it after this builder has
// returned. Each part is a child of the row, placed by its x offset from the row's middle, and is
// handed to the HighScoreRow on the same object.
engine::Template HighScoreRowTemplate() {
  return {"HighScoreRow", [](engine::GameObject& row) {
            auto& filled = row.AddComponent<services::HighScoreRow>();
            filled.PlayerRank = MakeRowText(row, "PlayerRank", kRankX);
            filled.Medal = MakeRowImage(row, "Medal", kMedalX);
            filled.PlayerImage = MakeRowImage(row, "PlayerImage", kPhotoX);
            filled.PlayerNameLabel = MakeRowText(row, "PlayerNameLabel", kNameX);
            filled.PlayerScore = MakeRowText(row, "PlayerScore", kScoreX);
          }};
}

void BuildLeaderboard(engine::Engine& engine, engine::GameObject& canvas) {
  // Called only so that both clients exist; what the calls return is not used.
  services::PlayGamesController::Of(engine);
  services::PlayServices::Of(engine);
  engine::GameObject& object = MakePopupObject(engine, "HighScorePopup", "Leaderboard", canvas);
  auto& popup = object.AddComponent<services::HighScorePopup>();
  popup.DummyRow = HighScoreRowTemplate();
  popup.PopupSound = engine::MakeAudioClip("PopupSlide", 0.3f);
  // Gold, silver, bronze, then the remaining medal. Keep this order, as the list carries no ranks
  // beside the pictures.
  popup.Medals = {engine::MakeSprite("MedalGold", kMedalSize, kMedalSize),
                  engine::MakeSprite("MedalSilver", kMedalSize, kMedalSize),
                  engine::MakeSprite("MedalBronze", kMedalSize, kMedalSize),
                  engine::MakeSprite("MedalOther", kMedalSize, kMedalSize)};
  engine::GameObject& content = engine.CreateObject("Content", &object);
  content.GetTransform().SetLocalPosition(kFirstRowPlace);
  content.AddComponent<engine::ScrollContent>();
  popup.Content = content;
  engine::Button& close =
      MakeMenuButton(engine, "HighScoreCloseButton", "Close", &object, kCloseButtonPlace);
  close.AddListener([shown = engine::Weak<services::HighScorePopup>(popup)] {
    if (services::HighScorePopup* live = shown.Get(); live != nullptr) {
      live->SetPopupStatusTo(false);
    }
  });
  // A child of the canvas and not of the popup, so it stays on screen while the popup is hidden.
  // The label is given twice because its length decides how far left the frame must stand.
  engine::Button& open = MakeMenuButton(engine, "LeaderboardButton", "Leaderboard", &canvas,
                                        TopRightPoint("Leaderboard", kLeaderboardButtonRow));
  // A static function, so there is no object here that the listener would have to hold weakly.
  open.AddListener(&services::PlayGamesController::ShowLeaderboardUI);
}

void BuildRatingPopup(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object =
      MakePopupObject(engine, "RateUsPopup", "Enjoying the game? Rate it!", canvas);
  auto& popup = object.AddComponent<services::RateUsPopup>();
  popup.GoldenStar = engine::MakeSprite("GoldenStar", kStarSize, kStarSize);
  // Must be set before the loop below, which gives this sprite to each star as its first picture.
  popup.EmptyStar = engine::MakeSprite("EmptyStar", kStarSize, kStarSize);
  const engine::Weak<services::RateUsPopup> rating(popup);
  for (int n = 1; n <= services::RateUsPopup::kStarCount; ++n) {
    engine::GameObject& star = engine.CreateObject(fmt::format("Star{}", n), &object);
    // Subtracting 3 centres a row of five: star 1 stands at -120, star 3 at 0 and star 5 at 120.
    // Another star count needs another middle.
    star.GetTransform().SetLocalPosition({kStarStep * static_cast<float>(n - 3), 40.0f, 0.0f});
    star.AddComponent<engine::Image>().SetSprite(popup.EmptyStar);
    engine::Button& button = star.AddComponent<engine::Button>();
    // The star's number is captured by value, so each button keeps its own after the loop has
    // moved on.
    button.AddListener([rating, n] {
      if (services::RateUsPopup* live = rating.Get(); live != nullptr) {
        live->ClickedStar(n);
      }
    });
    // On a desktop the stars follow the pointer, and fall back to the choice as it leaves.
    button.AddHoverListener([rating, n](bool over) {
      if (services::RateUsPopup* live = rating.Get(); live != nullptr) {
        if (over) {
          live->OverStar(n);
        } else {
          live->MouseOut();
        }
      }
    });
    // Added in star order, so star n is found at index n - 1.
    popup.StarButton.emplace_back(button);
  }
  MakeMenuButton(engine, "RateSubmitButton", "Submit", &object, kSubmitPlace)
      .AddListener(Calling(popup, &services::RateUsPopup::SendRatingIndex));
  engine::Button& later =
      MakeMenuButton(engine, "RateLaterButton", "Later", &object, kCloseButtonPlace);
  later.AddListener([rating] {
    if (services::RateUsPopup* live = rating.Get(); live != nullptr) {
      live->SetObjectStatusIs(false);
    }
  });
}

}  // namespace

void BuildServiceScreens(engine::Engine& engine, engine::GameObject& canvas) {
  BuildLeaderboard(engine, canvas);
  BuildRatingPopup(engine, canvas);
}

}  // namespace scenes
