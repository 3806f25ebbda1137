/*
 * Assembles the rewarded-video offer and connects its parts. One holder object carries the
 * network, the video service, the ad script and the colony settings; the card and the popup are
 * then built around references to those components. A press on the table button opens the popup,
 * its Watch button calls the ad script, and the card's Close button reports to the network.
 */
#include "scenes/TableAds.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "presentation/BasicPopup.h"
#include "presentation/PlainVideoAd.h"
#include "scenes/PopupWiring.h"
#include "scenes/SceneWiring.h"
#include "services/AdColonyManager.h"
#include "services/AdsScript.h"
#include "services/LocalAdNetwork.h"
#include "services/LocalVideoAdService.h"
#include "table/PlayerManager.h"

#include <string>

namespace scenes {
namespace {

// Canvas units: the reference screen is 800 x 480, measured from its bottom centre.
constexpr float kScreenWidth = 800.0f;
constexpr float kScreenHeight = 480.0f;
// Half the height above the bottom-centre origin, so y is 240 and x stays 0.
constexpr engine::Vector3 kScreenCentre{0.0f, kScreenHeight / 2, 0.0f};
constexpr const char* kAdButtonLabel = "Free coins";
constexpr int kAdButtonRow = 1;         // in the top-right column, under the settings
constexpr int kVideoCanvasOrder = 100;  // above every other canvas of the table

// Built hidden: the network shows it while a video plays.
void BuildVideoCard(engine::Engine& engine, services::LocalAdNetwork& network) {
  // Created without a parent, because the card needs a canvas with a sorting order of its own,
  // apart from the table's.
  engine::GameObject& canvas = engine.CreateObject("VideoAdCanvas");
  canvas.AddComponent<engine::Canvas>().SetSortingOrder(kVideoCanvasOrder);
  engine::GameObject& card = engine.CreateObject("RewardBasedVideoAd", &canvas);
  card.GetTransform().SetLocalPosition(kScreenCentre);
  card.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("PopupFrame", kScreenWidth, kScreenHeight));
  network.CountdownText = engine.CreateObject("Countdown", &card).AddComponent<engine::Text>();
  engine::Button& close =
      MakeMenuButton(engine, "CloseVideoButton", "Close", &card, {0.0f, -150.0f, 0.0f});
  close.AddListener(Calling(network, &services::LocalAdNetwork::CloseVideo));
  // The network keeps the countdown text, the close button and the card, since it works them while
  // a video runs.
  network.CloseButton = close;
  network.VideoCard = card;
  card.SetActive(false);
}

// Needs the ad script first, because the Watch button is bound to it and is also handed back to it
// as adBtn.
presentation::BasicPopup& BuildAdPopup(engine::Engine& engine, engine::GameObject& canvas,
                                       services::AdsScript& ads) {
  engine::GameObject& object = engine.CreateObject("AdPopup", &canvas);
  object.GetTransform().SetLocalPosition(kScreenCentre);
  object.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("PopupFrame", 360, 200));
  auto& offer = engine.CreateObject("Offer", &object).AddComponent<engine::Text>();
  // The amount comes from the script's own constant, so the offer's wording follows a change of
  // the reward.
  offer.SetText("Watch a video for " + std::to_string(services::AdsScript::kRewardCoins) +
                " coins");
  offer.GetGameObject().GetTransform().SetLocalPosition({0.0f, 40.0f, 0.0f});
  auto& popup = object.AddComponent<presentation::BasicPopup>();
  engine::Button& watch =
      MakeMenuButton(engine, "WatchButton", "Watch", &object, {-70.0f, -50.0f, 0.0f});
  watch.AddListener(Calling(ads, &services::AdsScript::ShowRewardedVideo));
  engine::Button& close =
      MakeMenuButton(engine, "CloseButton", "Close", &object, {70.0f, -50.0f, 0.0f});
  close.AddListener(SettingStatusOf(popup, false));
  ads.adBtn = watch;
  return popup;
}

}  // namespace

void BuildTableAds(engine::Engine& engine, engine::GameObject& canvas,
                   table::PlayerManager& manager) {
  // The object takes its name from PlainVideoAd::kObjectName, so a rename belongs there and not
  // here.
  engine::GameObject& holder =
      engine.CreateObject(std::string(presentation::PlainVideoAd::kObjectName));
  auto& network = holder.AddComponent<services::LocalAdNetwork>();
  holder.AddComponent<services::LocalVideoAdService>();
  auto& ads = holder.AddComponent<services::AdsScript>();
  auto& colony = holder.AddComponent<services::AdColonyManager>();
  colony.AppID = "local-adcolony-app";
  colony.ZoneID = "local-adcolony-zone";
  colony.AppVersion = "1.0";
  // Set before the card and the popup are built, so the script has its player manager by the time
  // a button can reach it.
  ads.playermanagerObj = manager;
  BuildVideoCard(engine, network);
  presentation::BasicPopup& popup = BuildAdPopup(engine, canvas, ads);
  ads.adPopup = popup;
  // The same label goes to the button and to TopRightPoint, which takes the text as well as the
  // row; the two must stay equal.
  engine::Button& open = MakeMenuButton(engine, "FreeCoinsAdButton", kAdButtonLabel, &canvas,
                                        TopRightPoint(kAdButtonLabel, kAdButtonRow));
  // Sets the status to true on the same popup whose Close button sets it to false.
  open.AddListener(SettingStatusOf(popup, true));
}

}  // namespace scenes
