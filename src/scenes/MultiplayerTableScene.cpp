#include "scenes/MultiplayerTableScene.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "multiplayer/ConnectionErrorPopup.h"
#include "multiplayer/ConnectionManager.h"
#include "multiplayer/PrivateRoomInviteButton.h"
#include "multiplayer/WebsocketManager.h"
#include "multiplayer/WifiBlackJackGameController.h"
#include "scenes/SceneWiring.h"
#include "scenes/SinglePlayerTableScene.h"
#include "scenes/SocialScreens.h"
#include "scenes/TableSocial.h"
#include "services/FBFriendsList.h"
#include "services/OutsideServices.h"
#include "table/CardSpawner.h"

namespace scenes {
namespace {

// Canvas units: the room number in the bottom-left corner, under the chip column (the level
// bar holds the top-left one).
constexpr engine::Vector3 kRoomNumberPoint{-352.0f, 16.0f, 0.0f};
constexpr float kRoomNumberFontSize = 18.0f;
constexpr float kErrorWidth = 420.0f;
constexpr float kErrorHeight = 170.0f;

// The popup for a lost room: back to the lobby, or the table again.
void BuildConnectionError(engine::Engine& engine, engine::GameObject& canvas,
                          multiplayer::ConnectionManager& dispatcher) {
  engine::GameObject& object = MakePicture(engine, "ConnectionErrorPopup", "PopupFrame", &canvas,
                                           kScreenMiddle, kErrorWidth, kErrorHeight)
                                   .GetGameObject();
  MakeLabel(engine, "Message", "The connection to the room was lost", &object, {0.0f, 30.0f, 0.0f});
  auto& popup = object.AddComponent<multiplayer::ConnectionErrorPopup>();
  popup.ConnectionMGR = dispatcher;
  MakeMenuButton(engine, "LobbyButton", "Lobby", &object, {-70.0f, -40.0f, 0.0f})
      .AddListener(Calling(popup, &multiplayer::ConnectionErrorPopup::LoadLevelScene));
  MakeMenuButton(engine, "ReloadButton", "Reload", &object, {70.0f, -40.0f, 0.0f})
      .AddListener(Calling(popup, &multiplayer::ConnectionErrorPopup::ReLoad));
}

constexpr int kInviteButtonRow = 6;  // in the top-right column, under chat and emotions
constexpr const char* kInviteLabel = "Invite friends";

// The friends popup, opened by the private room's invite button, which shows only there; an
// invitation accepted here leaves the room through the table's session.
void BuildPrivateRoomInvite(engine::Engine& engine, engine::GameObject& canvas,
                            multiplayer::WebsocketManager& session) {
  const FriendsScreen friends =
      BuildFriendsPopup(engine, canvas, "PrivateRoomInviteButton", kInviteLabel,
                        TopRightPoint(kInviteLabel, kInviteButtonRow));
  friends.popup.SocketMgr = session;
  friends.opener.GetGameObject().AddComponent<multiplayer::PrivateRoomInviteButton>();
}

}  // namespace

void BuildMultiplayerTable(engine::Engine& engine) {
  table::PlayerManager& manager = BuildTable(engine, -1);
  if (table::CardSpawner* spawner = engine.FindObjectOfType<table::CardSpawner>(true)) {
    spawner->TurnIndex = -1;  // the host gives the turns
  }
  engine::GameObject& connection = engine.CreateObject("ConnectionManager");
  auto& session = connection.AddComponent<multiplayer::WebsocketManager>();
  // One server takes both the public rooms and the private ones.
  const services::OperatorSettings& settings = services::OutsideServices::Of(engine).Settings();
  session.url = settings.gameServerAddress;
  session.Private = settings.gameServerAddress;
  session.trustedCertificates = settings.gameServerCertificates;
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
    BuildConnectionError(engine, *canvas, dispatcher);
    BuildPrivateRoomInvite(engine, *canvas, session);
  }
}

void RegisterMultiplayerTable(engine::Engine& engine) {
  engine.RegisterScene(kMultiplayerTable, BuildMultiplayerTable);
}

}  // namespace scenes
