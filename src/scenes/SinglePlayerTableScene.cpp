#include "scenes/SinglePlayerTableScene.h"

#include "core/GameAmounts.h"
#include "core/SceneNames.h"
#include "engine/Animation.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "lobby/MainMenu.h"
#include "presentation/GameAlert.h"
#include "scenes/ChipButtonRow.h"
#include "scenes/PlayerAmount.h"
#include "scenes/SceneSound.h"
#include "scenes/SceneWiring.h"
#include "scenes/TableAds.h"
#include "scenes/TableAids.h"
#include "scenes/TableAlerts.h"
#include "scenes/TableControls.h"
#include "scenes/TableFairness.h"
#include "scenes/TableRewards.h"
#include "scenes/TableSeats.h"
#include "table/BlackJackLogic.h"
#include "table/CardManager.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/CardValueScript.h"
#include "table/ChipCreator.h"
#include "table/ChipsButtonsController.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"
#include "table/UIController.h"

#include <fmt/format.h>

namespace scenes {
namespace {

// Table layout in world units: the dealer at the top, the seats below (TableSeats), the
// deck to the dealer's right and the discard point to the left.
constexpr engine::Vector3 kDealerPoint{0.0f, 3.0f, 0.0f};
constexpr engine::Vector3 kDeckPoint{5.5f, 4.0f, 0.0f};
constexpr engine::Vector3 kDiscardPoint{-5.5f, 4.0f, 0.0f};
// Canvas units (pixels of the 800 x 480 reference screen from its bottom centre): the alert
// line along the top edge above the dealer, the amount panel at the right between the
// rightmost seat and the action row (the scene's buttons fill the top-right corner).
constexpr engine::Vector3 kAlertLinePoint{0.0f, 458.0f, 0.0f};
constexpr engine::Vector3 kBalancePoint{300.0f, 124.0f, 0.0f};
constexpr engine::Vector3 kBetPoint{300.0f, 96.0f, 0.0f};
constexpr float kAmountFontSize = 20.0f;
constexpr float kValueLabelWidth = 56.0f;
constexpr float kValueLabelHeight = 26.0f;
constexpr float kValueLabelFontSize = 18.0f;
constexpr float kWelcomeWidth = 480.0f;  // canvas units
constexpr float kWelcomeHeight = 170.0f;
constexpr float kWelcomeFontSize = 18.0f;
constexpr int kWelcomeBonusShown = core::GameAmounts::kFirstRunBalance;  // granted on the first run

engine::GameObject& MakePoint(engine::Engine& engine, const char* name, engine::Vector3 where) {
  engine::GameObject& point = engine.CreateObject(name);
  point.GetTransform().SetPosition(where);
  return point;
}

// The waiting hand of a split shrinks to its waiting size over half a second.
engine::AnimationClip HandResizeClip() {
  engine::AnimationClip clip;
  clip.name = table::PlayercardHolder::kResizeClip;
  clip.length = 0.5;
  clip.tracks.push_back(
      {engine::AnimatedProperty::LocalScale,
       {{0.0, {1.0f, 1.0f, 1.0f}},
        {0.5,
         {table::PlayercardHolder::kWaitingScale, table::PlayercardHolder::kWaitingScale, 1.0f}}}});
  return clip;
}

// The value label stands over the hand's cards in the canvas, so it sits on a frame of its
// own to stay readable on a white card face.
engine::GameObject& MakeValueLabel(engine::GameObject& hand) {
  engine::GameObject& label = hand.GetEngine().CreateObject("CardVal", &hand);
  label.AddComponent<engine::Image>().SetSprite(
      engine::MakeSprite("ButtonFrame", kValueLabelWidth, kValueLabelHeight));
  label.AddComponent<engine::Text>().SetFontSize(kValueLabelFontSize);
  return label;
}

// A hand: the card holder with its resize clip and its value label as a child.
engine::Template HandTemplate() {
  return {"PlayerHand", [](engine::GameObject& hand) {
            engine::GameObject& label = MakeValueLabel(hand);
            hand.AddComponent<engine::Animation>().AddClip(HandResizeClip());
            auto& holder = hand.AddComponent<table::PlayercardHolder>();
            holder.CardVal = label.AddComponent<table::CardValueScript>();
          }};
}

engine::Template ParticipantTemplate() {
  return {"CardPlayer", [](engine::GameObject& participant) {
            table::ChipCreator::AddDefaultContent(participant.AddComponent<table::ChipCreator>());
            participant.AddComponent<table::ScoreController>();
            participant.AddComponent<table::CardPlayer>().PlayerHandPref = HandTemplate();
          }};
}

presentation::GameAlert& BuildAlertLine(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& line = engine.CreateObject("GameAlert", &canvas);
  line.GetTransform().SetLocalPosition(kAlertLinePoint);
  auto& alert = line.AddComponent<presentation::GameAlert>();
  alert.AlertText = line.AddComponent<engine::Text>();
  return alert;
}

engine::Text& MakeAmountLabel(engine::Engine& engine, engine::GameObject& panel, const char* name,
                              engine::Vector3 where) {
  engine::GameObject& object = engine.CreateObject(name, &panel);
  object.GetTransform().SetLocalPosition(where);
  auto& label = object.AddComponent<engine::Text>();
  label.SetFontSize(kAmountFontSize);
  return label;
}

void BuildAmountPanel(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& panel = engine.CreateObject("PlayerAmount", &canvas);
  auto& amount = panel.AddComponent<PlayerAmount>();
  amount.PlayerBalenceText = MakeAmountLabel(engine, panel, "PlayerBalenceText", kBalancePoint);
  amount.PlayerBetText = MakeAmountLabel(engine, panel, "PlayerBetText", kBetPoint);
}

void BuildShoe(engine::Engine& engine) {
  engine::GameObject& deckPoint = MakePoint(engine, "CardBirth", kDeckPoint);
  engine::GameObject& discardPoint = MakePoint(engine, "CardDeath", kDiscardPoint);
  auto& deck = engine.CreateObject("CardManager").AddComponent<table::CardManager>();
  table::CardManager::AddDefaultContent(deck, &deckPoint, &discardPoint);
}

// The welcome note of a player's first table visit, hidden until the player's controller
// shows it; OK puts it away.
void BuildWelcomePopup(engine::Engine& engine, engine::GameObject& canvas,
                       table::PlayerManager& manager) {
  engine::GameObject& popup = MakePicture(engine, "WelcomeBonusPopup", "PopupFrame", &canvas,
                                          kScreenMiddle, kWelcomeWidth, kWelcomeHeight)
                                  .GetGameObject();
  MakeLabel(engine, "Title", "Welcome to the table!", &popup, {0.0f, 44.0f, 0.0f});
  MakeLabel(engine, "Bonus",
            fmt::format("You have got {} coins as a welcome bonus.", kWelcomeBonusShown), &popup,
            {0.0f, 8.0f, 0.0f}, kWelcomeFontSize);
  engine::Button& ok = MakeMenuButton(engine, "OkButton", "OK", &popup, {0.0f, -46.0f, 0.0f});
  ShowShortcut(engine, ok, "Return", "Enter", {0.0f, -32.0f, 0.0f});
  ok.AddListener([handle = engine::Weak<engine::GameObject>(popup)] {
    if (engine::GameObject* live = handle.Get(); live != nullptr) {
      live->SetActive(false);
    }
  });
  popup.SetActive(false);
  manager.welcomeBonusPopup = popup;
}

table::CardSpawner& BuildRoundController(engine::Engine& engine) {
  engine::GameObject& object = engine.CreateObject("CardSpawner");
  auto& spawner = object.AddComponent<table::CardSpawner>();
  object.AddComponent<table::HandHistory>();
  spawner.Card_Player = ParticipantTemplate();
  spawner.CardMGR = engine.FindObjectOfType<table::CardManager>(true);
  spawner.DealerTransform = MakePoint(engine, "DealerPosition", kDealerPoint);
  // The hand switch of a split compares the turn with the player's seat.
  spawner.TurnIndex = 2;
  return spawner;
}

// The table's printed lines and rules, over the whole view, behind everything on it.
void BuildTableMarkings(engine::Engine& engine) {
  const engine::Screen& screen = engine.GetScreen();
  const float height = screen.CameraHeight();
  auto& markings = engine.CreateObject("TableMarkings").AddComponent<engine::SpriteRenderer>();
  markings.SetSprite(engine::MakeSprite("TableMarkings", height * screen.Aspect(), height));
  markings.SetSortingLayer("Background");
  markings.SetSortingOrder(-2);  // under the free seats' pictures, which it would hide
}

}  // namespace

void BuildSinglePlayerTable(engine::Engine& engine) {
  BuildTable(engine, 2);  // the local player sits in seat 2
}

table::PlayerManager& BuildTable(engine::Engine& engine, int takenSeat) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  BuildTableMarkings(engine);
  BuildShoe(engine);
  engine.CreateObject("BlackJackLogic").AddComponent<table::BlackJackLogic>();
  table::CardSpawner& spawner = BuildRoundController(engine);
  spawner.CreateDealer(kDealerPoint);
  engine::GameObject& chipRow = BuildChipButtonRow(engine, &canvas);
  table::UIController& controls = BuildTableControls(engine, &canvas);
  spawner.blockCoinImg = controls.blockCoinImg;
  auto& manager = engine.CreateObject("PlayerManager").AddComponent<table::PlayerManager>();
  manager.ChipsButtonCtrl = chipRow.GetComponent<table::ChipsButtonsController>();
  manager.UiCtrl = controls;
  presentation::GameAlert& alert = BuildAlertLine(engine, canvas);
  manager.ALert = alert;
  BuildTableSeats(engine, spawner, manager, takenSeat);
  BuildTableAlerts(engine, canvas, spawner, manager);
  BuildAmountPanel(engine, canvas);
  BuildTableAds(engine, canvas, manager);
  BuildTableRewards(engine, canvas, manager);
  BuildSceneSound(engine, canvas, SceneMusic::TableWelcome);
  BuildTableAids(engine, canvas);
  BuildWelcomePopup(engine, canvas, manager);
  BuildTableFairness(engine, canvas, alert);
  return manager;
}

void RegisterSinglePlayerTable(engine::Engine& engine) {
  engine.RegisterScene(core::SceneNames::kBlackJackSinglePlayer, BuildSinglePlayerTable);
}

}  // namespace scenes
