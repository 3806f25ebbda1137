/*
 * Creates the table's outcome alerts, amount box, turn rings, glow, arrow and countdown, and hands
 * most of them to the round controller. Alerts and the amount box are templates: a name with a
 * function that fills in a new object later, so nothing of them is built here. The glow, the arrow
 * and the countdown are real objects made at once. Timed behaviour comes from animation clips,
 * whose end events restart the arrow or end the betting. The canvas must be set on the player
 * manager before the alert controller is created.
 */
#include "scenes/TableAlerts.h"

#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "table/AlertController.h"
#include "table/ArrowIndicator.h"
#include "table/BetMoneyAlerter.h"
#include "table/BetMoneyBox.h"
#include "table/BetTimerContoller.h"
#include "table/BustScript.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/PlayerManager.h"
#include "table/PlayerTimerCtrl.h"
#include "table/PushScript.h"
#include "table/StatusAlert.h"
#include "table/TurnGlow.h"
#include "table/WonScript.h"

#include <string>
#include <utility>

namespace scenes {
namespace {

constexpr float kAlertDepth = -5.0f;                     // in front of the cards and chips
constexpr engine::Vector3 kGlowPoint{0.0f, 0.5f, 0.0f};  // between the dealer and the seats
constexpr double kAlertPopIn = 0.25;                     // seconds
constexpr double kAmountRise = 1.5;                      // seconds the amount box shows
constexpr float kAmountRiseHeight = 80.0f;               // screen units
constexpr double kArrowBob = 0.6;                        // seconds per bob
constexpr double kBettingTime = 10.0;                    // seconds of the countdown
constexpr float kAlertSoundLength = 1.0f;                // seconds

// The alert grows from half size as it appears.
engine::AnimationClip PopInClip() {
  engine::AnimationClip clip;
  clip.name = table::StatusAlert::kShowClip;
  clip.length = kAlertPopIn;
  // Width and height go from 0.5 at 0 s to full size at 0.25 s, while z stays 1. The last key sits
  // at the clip's length, so the alert ends at its true size.
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {0.5f, 0.5f, 1.0f}}, {kAlertPopIn, {1.0f, 1.0f, 1.0f}}}});
  return clip;
}

// The name serves both the object and its sprite, and the size is used for width and height alike.
engine::GameObject& AddPicture(engine::GameObject& parent, const char* name, float size) {
  engine::GameObject& picture = parent.GetEngine().CreateObject(name, &parent);
  picture.AddComponent<engine::SpriteRenderer>().SetSprite(engine::MakeSprite(name, size, size));
  return picture;
}

// A timed part of an alert's content: it shows a second after the alert, for two seconds.
template <class Part>
void AddTimedPart(engine::GameObject& alert, const char* name) {
  AddPicture(alert, name, 1.0f).AddComponent<Part>();
}

// An outcome alert: its picture, pop-in clip and sound, then `content` adds what is its own.
template <class Content>
engine::Template OutcomeAlert(const std::string& name, Content content) {
  // Name and content are captured by value, because the function runs when an alert is made, long
  // after the arguments of this call are gone.
  return {name, [name, content](engine::GameObject& alert) {
            auto& picture = alert.AddComponent<engine::SpriteRenderer>();
            picture.SetSprite(engine::MakeSprite(name, 2.4f, 1.0f));
            picture.SetSortingLayer("Alerts");
            // The clip carries the name StatusAlert::kShowClip; the alert and its clip must agree
            // on it.
            alert.AddComponent<engine::Animation>().AddClip(PopInClip());
            auto& status = alert.AddComponent<table::StatusAlert>();
            status.AlertSound = engine::MakeAudioClip(name, kAlertSoundLength);
            // Runs last, so the content finds the picture, the animation and the status already on
            // the alert.
            content(alert);
          }};
}

// For outcomes that need nothing beyond the shared picture, clip and sound.
void NoContent(engine::GameObject& /*alert*/) {}

// The signed amount in three texts over one another, rising over the hand.
engine::Template AmountBox() {
  return {"BetMoney", [](engine::GameObject& alerter) {
            engine::Engine& engine = alerter.GetEngine();
            // The moving box is a child of the alerter. The clip sets the box's local position, so
            // the alerter can be placed anywhere and the rise starts from there.
            engine::GameObject& boxObject = engine.CreateObject("BetBox", &alerter);
            engine::AnimationClip rise;
            rise.name = table::BetMoneyBox::kClip;
            rise.length = kAmountRise;
            // An empty first key is the zero vector: the box goes from y 0 to y 80 in 1.5 s.
            rise.tracks.push_back({engine::AnimatedProperty::LocalPosition,
                                   {{0.0, {}}, {kAmountRise, {0.0f, kAmountRiseHeight, 0.0f}}}});
            boxObject.AddComponent<engine::Animation>().AddClip(std::move(rise));
            auto& box = boxObject.AddComponent<table::BetMoneyBox>();
            box.Shadow = engine.CreateObject("Shadow", &boxObject).AddComponent<engine::Text>();
            box.HighLight =
                engine.CreateObject("HighLight", &boxObject).AddComponent<engine::Text>();
            box.BetAmontLabel =
                engine.CreateObject("BetAmontLabel", &boxObject).AddComponent<engine::Text>();
            // The alerter on the outer object reaches the texts through this box, so it is linked
            // once the box has its three labels.
            alerter.AddComponent<table::BetMoneyAlerter>().BetBox = box;
          }};
}

table::AlertController& BuildAlertController(engine::Engine& engine) {
  auto& alerts = engine.CreateObject("AlertController").AddComponent<table::AlertController>();
  alerts.Busted = OutcomeAlert("Busted", [](engine::GameObject& alert) {
    AddTimedPart<table::BustScript>(alert, "BustCross");
  });
  alerts.Push = OutcomeAlert("Push", [](engine::GameObject& alert) {
    AddTimedPart<table::PushScript>(alert, "PushMark");
  });
  alerts.BlackJack = OutcomeAlert("BlackJack", NoContent);
  alerts.FiveDragons = OutcomeAlert("FiveDragons", NoContent);
  alerts.youWin = OutcomeAlert("youWin", [](engine::GameObject& alert) {
    // The coins pour out behind the banner, so they never hide its words.
    engine::GameObject& coins = AddPicture(alert, "WinCoins", 1.5f);
    // Dereferenced without a check because AddPicture has just added the renderer.
    auto& renderer = *coins.GetComponent<engine::SpriteRenderer>();
    renderer.SetSortingLayer("Alerts");
    // The banner keeps its default order in the same layer, so both settings are needed: the layer
    // puts the coins with the alerts, the order puts them under the banner.
    renderer.SetSortingOrder(-1);
    coins.AddComponent<table::WonScript>().DestroyDelay = 1.5f;
  });
  alerts.youLost = OutcomeAlert("youLost", NoContent);
  alerts.Betmoney = AmountBox();
  alerts.AlertDepth = kAlertDepth;
  return alerts;
}

void AddTurnRing(engine::GameObject& participant) {
  engine::GameObject& ring = participant.GetEngine().CreateObject("PlayerTimer", &participant);
  ring.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("TurnRing", 1.6f, 1.6f));
  auto& timer = ring.AddComponent<table::PlayerTimerCtrl>();
  // The ring is created either way, but only a participant with a CardPlayer gets a link to its
  // timer. That component must therefore be on the object before this is called.
  if (auto* player = participant.GetComponent<table::CardPlayer>(); player != nullptr) {
    player->PlayerTimeAnimation = timer;
  }
}

// Wraps a template without changing its name: the original function builds the participant first,
// and the ring is added after it, when the CardPlayer it looks for can be there. Wrapping the same
// template twice would give each participant two rings.
engine::Template WithTurnRing(engine::Template participant) {
  return {participant.name, [build = std::move(participant.build)](engine::GameObject& object) {
            // A template may have no function, and calling an empty one would fail; the ring is
            // still added.
            if (build) {
              build(object);
            }
            AddTurnRing(object);
          }};
}

// Stands in the scene without a parent, at a fixed starting point; the round controller receives
// its component.
table::TurnGlow& BuildTurnGlow(engine::Engine& engine) {
  engine::GameObject& glow = engine.CreateObject("TurnGlow");
  glow.GetTransform().SetPosition(kGlowPoint);
  glow.AddComponent<engine::SpriteRenderer>().SetSprite(engine::MakeSprite("TurnGlow", 3.0f, 1.0f));
  return glow.AddComponent<table::TurnGlow>();
}

// The arrow bobs over the hand on its picture; the clip's end starts it over.
void BuildCurrentHandArrow(engine::Engine& engine) {
  engine::GameObject& arrow = engine.CreateObject(table::ArrowIndicator::kObjectName);
  // The picture is a child with its own animation, so the bobbing changes only its local position
  // and leaves the arrow object free to be moved to a hand.
  engine::GameObject& picture = AddPicture(arrow, "ArrowPicture", 0.6f);
  auto& bob = picture.AddComponent<engine::Animation>();
  engine::AnimationClip clip;
  clip.name = table::ArrowIndicator::kClip;
  clip.length = kArrowBob;
  // Up from 1.8 to 2.1 at 0.3 s and back to 1.8 at 0.6 s. The first and last keys are equal, so
  // starting over causes no jump.
  clip.tracks.push_back({engine::AnimatedProperty::LocalPosition,
                         {{0.0, {0.0f, 1.8f, 0.0f}},
                          {kArrowBob / 2.0, {0.0f, 2.1f, 0.0f}},
                          {kArrowBob, {0.0f, 1.8f, 0.0f}}}});
  // The clip is kept by the very animation it restarts, so the event holds a weak handle and
  // checks it before use.
  clip.events.push_back({kArrowBob, [handle = engine::Weak<engine::Animation>(bob)] {
                           if (engine::Animation* live = handle.Get(); live != nullptr) {
                             // Going back to time 0 puts the end event ahead again, which is what
                             // keeps the bob running.
                             live->Sample(table::ArrowIndicator::kClip, 0.0);
                           }
                         }});
  bob.AddClip(std::move(clip));
  arrow.AddComponent<table::ArrowIndicator>().Anim = bob;
}

// The countdown bar empties over the betting time and ends betting when it is empty.
table::BetTimerContoller& BuildBetTimer(engine::Engine& engine, engine::GameObject& canvas) {
  engine::GameObject& object = engine.CreateObject("BetTimer", &canvas);
  object.AddComponent<engine::Image>().SetSprite(engine::MakeSprite("BetTimerBar", 4.0f, 0.3f));
  auto& countdown = object.AddComponent<engine::Animation>();
  auto& timer = object.AddComponent<table::BetTimerContoller>();
  engine::AnimationClip clip;
  clip.name = table::BetTimerContoller::kClip;
  clip.length = kBettingTime;
  // Only x shrinks, from 1 to 0, so the bar keeps its height while it empties.
  clip.tracks.push_back({engine::AnimatedProperty::LocalScale,
                         {{0.0, {1.0f, 1.0f, 1.0f}}, {kBettingTime, {0.0f, 1.0f, 1.0f}}}});
  // The event, the clip's length and the last key share kBettingTime, so betting ends at the
  // moment the bar reaches zero width. Change the constant and not one of its uses.
  clip.events.push_back({kBettingTime, [handle = engine::Weak<table::BetTimerContoller>(timer)] {
                           if (table::BetTimerContoller* live = handle.Get(); live != nullptr) {
                             live->OnBetTImeOver();
                           }
                         }});
  countdown.AddClip(std::move(clip));
  object.SetActive(false);  // shown when betting opens at a shared table
  return timer;
}

}  // namespace

void BuildTableAlerts(engine::Engine& engine, engine::GameObject& canvas,
                      table::CardSpawner& spawner, table::PlayerManager& manager) {
  manager.CanvasTransform = canvas;  // the alert controller takes it from here when it wakes
  spawner.AlertCtrl = BuildAlertController(engine);
  // Takes effect for players made from the template after this line, so it must run before any
  // player is spawned.
  spawner.Card_Player = WithTurnRing(std::move(spawner.Card_Player));
  // The dealer already exists and is not made from that template, so its ring is added directly;
  // without a dealer this step is skipped.
  if (table::CardPlayer* dealer = spawner.CardDealer.Get(); dealer != nullptr) {
    AddTurnRing(dealer->GetGameObject());
  }
  spawner.Turn_Glow = BuildTurnGlow(engine);
  spawner.BetTimer = BuildBetTimer(engine, canvas);
  // Handed to no controller here, unlike the glow and the countdown; the arrow stands in the scene
  // under ArrowIndicator::kObjectName.
  BuildCurrentHandArrow(engine);
}

}  // namespace scenes
