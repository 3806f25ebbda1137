#include "scenes/SinglePlayerTableScene.h"

#include "engine/GameObject.h"
#include "table/BlackJackLogic.h"
#include "table/CardManager.h"
#include "table/CardPlayer.h"
#include "table/CardSpawner.h"
#include "table/CardValueScript.h"
#include "table/HandHistory.h"
#include "table/PlayerManager.h"
#include "table/PlayercardHolder.h"
#include "table/ScoreController.h"
#include "table/UIController.h"

#include <fmt/format.h>

#include <array>

namespace scenes {
namespace {

// Table layout in world units: the dealer at the top, the seats in a row below, the
// deck to the dealer's right and the discard point to the left.
constexpr engine::Vector3 kDealerPoint{0.0f, 3.0f, 0.0f};
constexpr engine::Vector3 kDeckPoint{5.5f, 4.0f, 0.0f};
constexpr engine::Vector3 kDiscardPoint{-5.5f, 4.0f, 0.0f};
constexpr std::array<engine::Vector3, table::CardSpawner::kSeatCount> kSeatPoints{{
    {-6.0f, -1.0f, 0.0f},
    {-3.0f, -2.0f, 0.0f},
    {0.0f, -2.5f, 0.0f},
    {3.0f, -2.0f, 0.0f},
    {6.0f, -1.0f, 0.0f},
}};

engine::GameObject& MakePoint(engine::Engine& engine, const char* name, engine::Vector3 where) {
  engine::GameObject& point = engine.CreateObject(name);
  point.GetTransform().SetPosition(where);
  return point;
}

// A hand: the card holder with its value label as a child.
engine::Template HandTemplate() {
  return {"PlayerHand", [](engine::GameObject& hand) {
            engine::GameObject& label = hand.GetEngine().CreateObject("CardVal", &hand);
            auto& holder = hand.AddComponent<table::PlayercardHolder>();
            holder.CardVal = label.AddComponent<table::CardValueScript>();
          }};
}

engine::Template ParticipantTemplate() {
  return {"CardPlayer", [](engine::GameObject& participant) {
            participant.AddComponent<table::ScoreController>();
            participant.AddComponent<table::CardPlayer>().PlayerHandPref = HandTemplate();
          }};
}

void BuildShoe(engine::Engine& engine) {
  engine::GameObject& deckPoint = MakePoint(engine, "CardBirth", kDeckPoint);
  engine::GameObject& discardPoint = MakePoint(engine, "CardDeath", kDiscardPoint);
  auto& deck = engine.CreateObject("CardManager").AddComponent<table::CardManager>();
  table::CardManager::AddDefaultContent(deck, &deckPoint, &discardPoint);
}

table::CardSpawner& BuildRoundController(engine::Engine& engine) {
  engine::GameObject& object = engine.CreateObject("CardSpawner");
  auto& spawner = object.AddComponent<table::CardSpawner>();
  object.AddComponent<table::HandHistory>();
  spawner.Card_Player = ParticipantTemplate();
  spawner.CardMGR = engine.FindObjectOfType<table::CardManager>(true);
  spawner.DealerTransform = MakePoint(engine, "DealerPosition", kDealerPoint);
  for (std::size_t seat = 0; seat < kSeatPoints.size(); ++seat) {
    const std::string name = fmt::format("PlayerPosition{}", seat);
    spawner.PlayersPositions.emplace_back(MakePoint(engine, name.c_str(), kSeatPoints[seat]));
  }
  // The hand switch of a split compares the turn with the player's seat.
  spawner.TurnIndex = 2;
  return spawner;
}

}  // namespace

void BuildSinglePlayerTable(engine::Engine& engine) {
  BuildShoe(engine);
  engine.CreateObject("BlackJackLogic").AddComponent<table::BlackJackLogic>();
  table::CardSpawner& spawner = BuildRoundController(engine);
  spawner.CreateDealer(kDealerPoint);
  engine.CreateObject("PlayerManager").AddComponent<table::PlayerManager>();
  engine.CreateObject("UIController").AddComponent<table::UIController>();
}

void RegisterSinglePlayerTable(engine::Engine& engine) {
  engine.RegisterScene(kSinglePlayerTable, BuildSinglePlayerTable);
}

}  // namespace scenes
