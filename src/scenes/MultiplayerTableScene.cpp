#include "scenes/MultiplayerTableScene.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/ConnectionManager.h"
#include "multiplayer/WebsocketManager.h"
#include "multiplayer/WifiBlackJackGameController.h"
#include "scenes/SinglePlayerTableScene.h"
#include "scenes/TableSocial.h"
#include "table/CardSpawner.h"

namespace scenes {
namespace {

// Canvas units: the room number at the top left, clear of the alert line.
constexpr engine::Vector3 kRoomNumberPoint{-330.0f, 458.0f, 0.0f};
constexpr float kRoomNumberFontSize = 18.0f;

}  // namespace

void BuildMultiplayerTable(engine::Engine& engine) {
  table::PlayerManager& manager = BuildTable(engine, -1);
  if (table::CardSpawner* spawner = engine.FindObjectOfType<table::CardSpawner>(true)) {
    spawner->TurnIndex = -1;  // the host gives the turns
  }
  engine::GameObject& connection = engine.CreateObject("ConnectionManager");
  auto& session = connection.AddComponent<multiplayer::WebsocketManager>();
  auto& dispatcher = connection.AddComponent<multiplayer::ConnectionManager>();
  dispatcher.SocketManager = session;
  manager.ConnectionMGR = dispatcher;
  engine.CreateObject("WifiBlackJackGameController")
      .AddComponent<multiplayer::WifiBlackJackGameController>();
  if (engine::GameObject* canvas = engine.Find("Canvas"); canvas != nullptr) {
    engine::GameObject& room = engine.CreateObject("RoomIDDisplay", canvas);
    room.GetTransform().SetLocalPosition(kRoomNumberPoint);
    auto& label = room.AddComponent<engine::Text>();
    label.SetFontSize(kRoomNumberFontSize);
    manager.RoomIDDisplay = label;
    BuildTableSocial(engine, *canvas, manager);
  }
}

void RegisterMultiplayerTable(engine::Engine& engine) {
  engine.RegisterScene(kMultiplayerTable, BuildMultiplayerTable);
}

}  // namespace scenes
