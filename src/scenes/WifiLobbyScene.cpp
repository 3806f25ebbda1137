/*
 * Builds the lobby's objects and wires them around one WifiNetworkManager. BuildWifiLobby makes
 * the canvas and the controller first, because the other builders take both by reference, and then
 * adds the buttons, the address field, the room list and the alert popup. The wiring runs both
 * ways: button presses call into the controller or the screens, while the controller is given the
 * buttons, the popups and the alert text it works with. Room rows are only described here, by a
 * template whose builder runs later and reaches the controller through a weak handle.
 */
#include "scenes/WifiLobbyScene.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "multiplayer/HostListPopup.h"
#include "multiplayer/JoinButton.h"
#include "multiplayer/LanRoom.h"
#include "multiplayer/PracticeRoomEntry.h"
#include "multiplayer/RoomButtonRow.h"
#include "multiplayer/ServerButton.h"
#include "multiplayer/WifiButton.h"
#include "multiplayer/WifiNetworkManager.h"
#include "multiplayer/WifiUIController.h"
#include "presentation/BasicPopup.h"
#include "scenes/SceneWiring.h"
#include "services/OutsideServices.h"

namespace scenes {
namespace {

using multiplayer::WifiNetworkManager;

// Canvas units (pixels of the 800 x 480 reference screen from its bottom centre): the title
// at the top, the two room buttons side by side under it, the address field with its join
// button below them, the way back at the bottom left and the practice room at the bottom
// right; the popups stand in the middle.
constexpr engine::Vector3 kTitlePoint{0.0f, 430.0f, 0.0f};
// At x -120 and 120 the two room buttons stand 240 units apart, evenly about the centre line, so
// they should be moved as a pair.
constexpr engine::Vector3 kCreatePoint{-120.0f, 340.0f, 0.0f};
constexpr engine::Vector3 kFindPoint{120.0f, 340.0f, 0.0f};
constexpr engine::Vector3 kAddressLabelPoint{-230.0f, 250.0f, 0.0f};
constexpr engine::Vector3 kAddressPoint{0.0f, 250.0f, 0.0f};
constexpr engine::Vector3 kJoinAddressPoint{230.0f, 250.0f, 0.0f};
// With the origin at the bottom centre, x runs from -400 to 400, so -330 lies 70 units in from the
// left edge.
constexpr engine::Vector3 kBackPoint{-330.0f, 36.0f, 0.0f};
// Just the height: the x comes from RightEdgePoint, which is given the button's label.
constexpr float kPracticePointY = 36.0f;
constexpr int kPracticeBots = 3;  // beside the player at the practice table
constexpr float kListWidth = 560.0f;
constexpr float kListHeight = 300.0f;
constexpr float kAlertWidth = 420.0f;
constexpr float kAlertHeight = 170.0f;
constexpr float kSmallFontSize = 16.0f;
constexpr std::size_t kAddressCharacters = 64;

// The controller of the room: a room left open by an earlier visit ends before a new one.
WifiNetworkManager& BuildController(engine::Engine& engine) {
  // The controller outlives the lobby, so a return here can find the last one still present. It is
  // destroyed before the new one is made, so that the name does not come to stand for two rooms.
  if (engine::GameObject* earlier = engine.Find("WifiNetworkManager"); earlier != nullptr) {
    engine.Destroy(*earlier);
  }
  engine::GameObject& object = engine.CreateObject("WifiNetworkManager");
  // The controller first: when the object goes, it ends its room before the room's sockets.
  auto& controller = object.AddComponent<WifiNetworkManager>();
  auto& room = object.AddComponent<multiplayer::LanRoom>();
  // The object is new on each visit, so the operator's settings have to be applied again here. The
  // casts narrow to 16 bits, so the configured ports must already lie within 0 to 65535.
  const services::OperatorSettings& settings = services::OutsideServices::Of(engine).Settings();
  room.RoomSettings.roomPort = static_cast<std::uint16_t>(settings.lanRoomPort);
  room.RoomSettings.beaconPort = static_cast<std::uint16_t>(settings.lanBeaconPort);
  room.RoomSettings.beaconDestination = settings.lanBeaconAddress;
  return controller;
}

// Puts a WifiButton and a ServerButton on the same object as the engine button. BuildRoomButtons
// relies on that: it reaches the press through Sbutton and finds the WifiButton with GetComponent
// on the returned component's object.
multiplayer::ServerButton& MakeRoomButton(engine::Engine& engine, const char* name,
                                          const char* label, engine::GameObject& canvas,
                                          engine::Vector3 where) {
  engine::Button& button = MakeMenuButton(engine, name, label, &canvas, where);
  button.GetGameObject().AddComponent<multiplayer::WifiButton>();
  auto& server = button.GetGameObject().AddComponent<multiplayer::ServerButton>();
  server.Sbutton = button;
  return server;
}

void BuildRoomButtons(engine::Engine& engine, WifiNetworkManager& controller,
                      engine::GameObject& canvas) {
  auto& screens =
      engine.CreateObject("WifiUIController").AddComponent<multiplayer::WifiUIController>();
  multiplayer::ServerButton& create =
      MakeRoomButton(engine, "CreateRoomButton", "Create room", canvas, kCreatePoint);
  multiplayer::ServerButton& find =
      MakeRoomButton(engine, "JoinRoomButton", "Find rooms", canvas, kFindPoint);
  create.Sbutton->AddListener(Calling(controller, &WifiNetworkManager::CreateServer));
  find.Sbutton->AddListener(Calling(controller, &WifiNetworkManager::JoinServer));
  screens.CreateRoomButton = create.GetGameObject().GetComponent<multiplayer::WifiButton>();
  screens.JoinRoomButton = find.GetGameObject().GetComponent<multiplayer::WifiButton>();
  // The controller and the screens hold different components of the same two buttons: the
  // controller gets the ServerButtons, the screens the WifiButtons.
  controller.ServerButton = create;
  controller.ClientButton = find;
  controller.UICtrl = screens;
  MakeMenuButton(engine, "BackButton", "Back", &canvas, kBackPoint)
      .AddListener(Calling(screens, &multiplayer::WifiUIController::BackToLevel));
  // One constant feeds both the button and RightEdgePoint, so the position is worked out for the
  // very text that is shown.
  constexpr const char* kPracticeLabel = "Play with bots";
  MakeMenuButton(engine, "PlayWithBotsButton", kPracticeLabel, &canvas,
                 RightEdgePoint(kPracticeLabel, kPracticePointY))
      .AddListener([&engine] { multiplayer::PracticeRoomEntry::Open(engine, kPracticeBots); });
}

// The join listener holds the field and not its text, so what is joined is what stands in the
// field at the moment of the press.
void BuildAddressField(engine::Engine& engine, WifiNetworkManager& controller,
                       engine::GameObject& canvas) {
  MakeLabel(engine, "AddressLabel", "Address", &canvas, kAddressLabelPoint);
  engine::GameObject& field = engine.CreateObject("AddressInputField", &canvas);
  field.GetTransform().SetLocalPosition(kAddressPoint);
  auto& address = field.AddComponent<engine::InputField>();
  address.SetCharacterLimit(kAddressCharacters);
  MakeMenuButton(engine, "JoinAddressButton", "Join", &canvas, kJoinAddressPoint)
      .AddListener([controller = engine::Weak<WifiNetworkManager>(controller),
                    address = engine::Weak<engine::InputField>(address)] {
        // Both handles are weak: a press after the controller or the field has gone does nothing.
        // The text is passed on unchecked, even when it is empty.
        if (WifiNetworkManager* live = controller.Get(); live != nullptr && address) {
          live->JoinTypedRoom(address->GetText());
        }
      });
}

// One room: its number, players and addresses, and the button that joins it.
engine::Template RoomRow(WifiNetworkManager& controller) {
  return {
      "RoomButtonRow",
      [controller = engine::Weak<WifiNetworkManager>(controller)](engine::GameObject& object) {
        // This builder runs when a row is made, after RoomRow has returned, so it takes the engine
        // from the new object and captures no reference that could go stale.
        engine::Engine& engine = object.GetEngine();
        auto& row = object.AddComponent<multiplayer::RoomButtonRow>();
        // The labels start empty and are only placed and linked here. The x offsets from -200 to
        // 210 span 410 of the popup's 560 units, so a change of kListWidth concerns them too.
        row.GameNameLabel = MakeLabel(engine, "GameNameLabel", "", &object, {-200.0f, 0.0f, 0.0f});
        row.ConnectedPlayersLabel =
            MakeLabel(engine, "ConnectedPlayersLabel", "", &object, {-100.0f, 0.0f, 0.0f});
        row.PlayerIPLabel =
            MakeLabel(engine, "PlayerIPLabel", "", &object, {20.0f, 0.0f, 0.0f}, kSmallFontSize);
        // Same x as the address label but 14 units lower and in the small size, so the two stack
        // as lines of one row.
        row.ServerplayerName = MakeLabel(engine, "ServerplayerName", "", &object,
                                         {20.0f, -14.0f, 0.0f}, kSmallFontSize);
        engine::Button& button =
            MakeMenuButton(engine, "Join_button", "Join", &object, {210.0f, 0.0f, 0.0f});
        auto& join = button.GetGameObject().AddComponent<multiplayer::JoinButton>();
        join.button = button;
        // Hands on the captured weak handle, which is already empty if the controller has gone by
        // the time the row is made.
        join.WifiNetMGR = controller;
        row.Join_button = join;
      }};
}

void BuildRoomList(engine::Engine& engine, WifiNetworkManager& controller,
                   engine::GameObject& canvas) {
  engine::GameObject& object = MakePicture(engine, "HostListPopup", "PopupFrame", &canvas,
                                           kScreenMiddle, kListWidth, kListHeight)
                                   .GetGameObject();
  MakeLabel(engine, "Title", "Rooms on this network", &object, {0.0f, 120.0f, 0.0f});
  auto& list = object.AddComponent<multiplayer::HostListPopup>();
  // A bare object 40 units below the title. The list receives it together with the row template;
  // no row is created while the lobby is being built.
  engine::GameObject& content = engine.CreateObject("Content", &object);
  content.GetTransform().SetLocalPosition({0.0f, 80.0f, 0.0f});
  list.Content = content;
  list.DummyButtonRow = RoomRow(controller);
  MakeMenuButton(engine, "CloseButton", "Close", &object, {0.0f, -120.0f, 0.0f})
      .AddListener(Calling(list, &multiplayer::HostListPopup::SetPopupStatusTo, false));
  controller.HostsPopup = list;
}

// The controller gets two links, the label for the words and the popup itself. The OK button
// speaks to the popup alone, so closing an alert does not pass through the controller.
void BuildAlertPopup(engine::Engine& engine, WifiNetworkManager& controller,
                     engine::GameObject& canvas) {
  engine::GameObject& object = MakePicture(engine, "AlertPopup", "PopupFrame", &canvas,
                                           kScreenMiddle, kAlertWidth, kAlertHeight)
                                   .GetGameObject();
  controller.AlertText = MakeLabel(engine, "AlertText", "", &object, {0.0f, 30.0f, 0.0f});
  auto& popup = object.AddComponent<presentation::BasicPopup>();
  MakeMenuButton(engine, "OkButton", "OK", &object, {0.0f, -40.0f, 0.0f})
      .AddListener(Calling(popup, &presentation::BasicPopup::SetObjectStatusTo, false));
  controller.AlertPopup = popup;
}

}  // namespace

void BuildWifiLobby(engine::Engine& engine) {
  engine::GameObject& canvas = engine.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  MakeLabel(engine, "Title", "Play on the local network", &canvas, kTitlePoint);
  // Made without a parent, unlike the widgets, so the controller is not tied to the canvas tree
  // that it has to outlive.
  WifiNetworkManager& controller = BuildController(engine);
  BuildRoomButtons(engine, controller, canvas);
  BuildAddressField(engine, controller, canvas);
  BuildRoomList(engine, controller, canvas);
  BuildAlertPopup(engine, controller, canvas);
}

void RegisterWifiLobby(engine::Engine& engine) { engine.RegisterScene(kWifiLobby, BuildWifiLobby); }

}  // namespace scenes
