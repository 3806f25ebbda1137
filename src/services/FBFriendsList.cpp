/*
 * Runs the friends popup: the first opening by a logged-in player refreshes the manager's lists,
 * and the answer builds one row per friend and per invitation. Rows are known by their index,
 * which the invite and accept buttons hand back to find the person or room in the manager's lists.
 * Accepting an invitation writes the private-room marks in GameData and then loads the online
 * table. Answers that come later reach the popup through weak handles, so they are dropped once it
 * is gone.
 */
#include "services/FBFriendsList.h"

#include "core/GameData.h"
#include "core/SceneNames.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "lobby/LevelController.h"
#include "lobby/PlayClip.h"
#include "lobby/SocialNetwork.h"
#include "multiplayer/WebsocketManager.h"
#include "services/AcceptInvitationButton.h"
#include "services/FaceBookManager.h"
#include "services/FriendRaw.h"
#include "services/InvitaionRaw.h"

#include <fmt/format.h>

#include <utility>

namespace services {
namespace {

using core::GameData;

constexpr const char* kAppRequestMessage = "Come and play blackjack with me!";

// An object that is unset or already destroyed is skipped, so a page missing from the scene does
// not stop the other from switching.
void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* live = object.Get(); live != nullptr) {
    live->SetActive(shown);
  }
}

}  // namespace

// With no manager in the scene FbManager stays empty; the methods that use it check for that on
// each call.
void FBFriendsList::Awake() {
  AnimatedPopup::Awake();
  if (engine::GameObject* found = GetEngine().Find(FaceBookManager::kObjectName);
      found != nullptr) {
    if (auto* manager = found->GetComponent<FaceBookManager>(); manager != nullptr) {
      FbManager = *manager;
    }
  }
}

void FBFriendsList::HideAtStart() {
  GUIdiff = GetEngine().GetScreen().ScaleFactor();
  DisablePopUp();
}

// Opening and closing both return the popup to the friends page; only opening goes on to load the
// rows.
void FBFriendsList::SetObjectStatusIs(bool status) {
  ShowFriendTab();
  GetGameObject().SetAsLastSibling();
  SetObjectStatusTo(status);
  if (!status) {
    return;
  }
  FaceBookManager* manager = FbManager.Get();
  if (manager == nullptr || !lobby::SocialNetwork::Of(GetEngine()).IsLoggedIn()) {
    // Nothing is built yet, so the pages fill once the player has signed in.
    ShowMessage("Log in to see your friends and invitations");
    return;
  }
  // Both flags are set only by the row builders, so once the rows exist a later opening shows them
  // as they are, without another refresh.
  if (FriendsLoaded && InvitationLoaded) {
    return;
  }
  ShowMessage("Loading your friends...");
  // The answer may come after the popup is destroyed, hence the weak handle. If two openings each
  // started a refresh, the second answer finds the flags set and adds no duplicate rows.
  manager->Refresh([handle = engine::Weak<FBFriendsList>(*this)] {
    if (FBFriendsList* live = handle.Get(); live != nullptr) {
      live->ShowMessage("");
      live->CreateFriendsRaws();
      live->CreateInvitationRows();
    }
  });
}

void FBFriendsList::SetObjectStatusTo(bool status) {
  lobby::PlayClip(GetGameObject(), PopupClip);
  if (status) {
    ShowAnimated();
  } else {
    HideAnimated();
  }
}

void FBFriendsList::HideAllPages() {
  SetShown(FriendsTab, false);
  SetShown(InvitationTab, false);
}

void FBFriendsList::ShowFriendTab() {
  HideAllPages();
  SetShown(FriendsTab, true);
}

void FBFriendsList::ShowInvitationTab() {
  HideAllPages();
  SetShown(InvitationTab, true);
}

// Rows are placed in canvas units, which the window already scales with the screen, so the
// steps are not scaled again.
engine::Vector3 FBFriendsList::RowPlace(std::size_t index) const {
  // Rows run downwards from the top: with a RowHeight of 100, index 0 sits at y = 0 and index 2 at
  // y = -200.
  return {0.0f, -RowHeight * static_cast<float>(index), 0.0f};
}

// Place and scale are set after the row has its parent, because both are local to the content
// object.
engine::GameObject& FBFriendsList::MakeRow(const engine::Template& recipe,
                                           const engine::Weak<engine::GameObject>& content,
                                           std::size_t index) {
  engine::GameObject& row = GetEngine().Instantiate(recipe, content.Get());
  row.GetTransform().SetLocalPosition(RowPlace(index));
  row.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  return row;
}

void FBFriendsList::CreateFriendsRaws() {
  FaceBookManager* manager = FbManager.Get();
  if (FriendsLoaded || manager == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < manager->FriendsDatas.size(); ++i) {
    const FriendRef& person = manager->FriendsDatas[i];
    auto* filled = MakeRow(Friend_Raw, FaceBookFriendContentRect, i).GetComponent<FriendRaw>();
    // A row without a FriendRaw is left unfilled, but the index still advances, so the other rows
    // keep matching their entries in FriendsDatas.
    if (filled == nullptr) {
      continue;
    }
    filled->SetplayerDetails(person->Photo, person->Name);
    if (engine::Button* invite = filled->InviteButton.Get(); invite != nullptr) {
      // An invitation needs a private room to name, so the button shows only if PrivateRoomStatus
      // is set when the row is built.
      invite->GetGameObject().SetActive(GameData::PrivateRoomStatus);
      invite->AddListener([handle = engine::Weak<FBFriendsList>(*this), i] {
        if (FBFriendsList* live = handle.Get(); live != nullptr) {
          live->InviteFriend(static_cast<int>(i));
        }
      });
    }
  }
  // Set for an empty list too, so a player without friends counts as loaded.
  FriendsLoaded = true;
}

void FBFriendsList::CreateInvitationRows() {
  FaceBookManager* manager = FbManager.Get();
  if (InvitationLoaded || manager == nullptr) {
    return;
  }
  for (std::size_t i = 0; i < manager->InviteInfos.size(); ++i) {
    const FriendRef& invitation = manager->InviteInfos[i];
    auto* filled =
        MakeRow(Invitation_Raw, FaceBookInvitationContentRect, i).GetComponent<InvitaionRaw>();
    if (filled == nullptr) {
      // An empty entry holds the place, keeping InvitationRaws in step with the indices given out
      // as ButtonID. If the middle one of three rows cannot be filled, the third is still found at
      // index 2.
      InvitationRaws.emplace_back();
      continue;
    }
    if (AcceptInvitationButton* button = filled->Button.Get(); button != nullptr) {
      button->ButtonID = static_cast<int>(i);
      button->FbList = *this;
    }
    filled->SetplayerDetails(invitation->Name, invitation->Photo, invitation->RoomID);
    InvitationRaws.emplace_back(*filled);
  }
  InvitationLoaded = true;
}

// Closes the gaps by counting only live rows. After row 1 of three is accepted, the row in slot 2
// moves from -2 to -1 times RowHeight, while its slot and its ButtonID stay the same.
void FBFriendsList::RepositionRows() {
  std::size_t b = 0;
  for (const engine::Weak<InvitaionRaw>& entry : InvitationRaws) {
    if (InvitaionRaw* row = entry.Get(); row != nullptr) {
      row->GetGameObject().GetTransform().SetLocalPosition(RowPlace(b));
      ++b;
    }
  }
}

// Takes the index of a pressed row and ignores one outside either list. The row is removed and the
// room's marks are written before the scene change, since the online table joins the room from
// them when it starts.
void FBFriendsList::InvitationAccepted(int row) {
  FaceBookManager* manager = FbManager.Get();
  if (manager == nullptr || row < 0 || static_cast<std::size_t>(row) >= InvitationRaws.size() ||
      static_cast<std::size_t>(row) >= manager->InviteInfos.size()) {
    return;
  }
  if (multiplayer::WebsocketManager* socket = SocketMgr.Get(); socket != nullptr) {
    socket->Disconnect();
  }
  if (InvitaionRaw* accepted = InvitationRaws[static_cast<std::size_t>(row)].Get();
      accepted != nullptr) {
    accepted->SelfDestroy();
  }
  // The slot is emptied rather than erased, so later entries keep their positions, and
  // RepositionRows no longer counts the accepted row.
  InvitationRaws[static_cast<std::size_t>(row)] = {};
  RepositionRows();
  // Copies the reference instead of pointing into InviteInfos, so it does not depend on the list
  // entry that DeleteInvitation is about to remove.
  const FriendRef invitation = manager->InviteInfos[static_cast<std::size_t>(row)];
  GameData::PrivateRoomID = invitation->RoomID;
  manager->AcceptInvitation(*invitation);
  manager->DeleteInvitation(row);
  GameData::InvitationStatus = 1;
  GameData::PrivateRoomStatus = true;
  GoToPrivateRoom();
}

// The online table joins the private room when it starts again. Anywhere else (the lobby,
// whose start clears the private-room marks) the player is taken to the online table.
void FBFriendsList::GoToPrivateRoom() {
  engine::Engine& engine = GetEngine();
  // Already at the online table, so loading the same scene again is enough to make it start over
  // with the new room; the game type and limits are left as they are.
  if (engine.ActiveSceneName() == core::SceneNames::kBlackJackMultiplayer) {
    engine.LoadScene(engine.ActiveSceneName());
    return;
  }
  // Coming from elsewhere, the game type, the wifi mark and the table limits must be in place
  // before the scene loads.
  GameData::CurrentGameType = core::GameType::Multiplayer;
  GameData::GamePlayWIthWifi = false;
  GameData::SelectedLevelData = lobby::LevelController::kPrivateRoomLimits;
  engine.LoadScene(std::string(core::SceneNames::kBlackJackMultiplayer));
}

void FBFriendsList::InviteFriend(int row) {
  FaceBookManager* manager = FbManager.Get();
  if (manager == nullptr || row < 0 ||
      static_cast<std::size_t>(row) >= manager->FriendsDatas.size()) {
    return;
  }
  const FriendData& person = *manager->FriendsDatas[static_cast<std::size_t>(row)];
  // The success text is composed now, so it names the friend and room as they were at the press,
  // even if GameData changes before the answer.
  manager->InviteToPrivateRoom(person, Reporting(fmt::format("Invited {} to room {}", person.Name,
                                                             GameData::PrivateRoomID)));
}

void FBFriendsList::AddFriend() {
  FaceBookManager* manager = FbManager.Get();
  engine::InputField* field = FriendNameField.Get();
  if (manager == nullptr || field == nullptr || field->GetText().empty()) {
    ShowMessage("Type the name of a player");
    return;
  }
  // Copied once, so the request and its success message carry the same name even if the player
  // goes on typing.
  const std::string name = field->GetText();
  manager->RequestFriend(name, Reporting(fmt::format("Asked {} to be your friend", name)));
}

void FBFriendsList::AppRequest() {
  if (FaceBookManager* manager = FbManager.Get(); manager != nullptr) {
    manager->AppRequest(kAppRequestMessage, Reporting("Asked your friends to come and play"));
  }
}

// Makes the callback for a manager request, in which an empty error means success: "" shows the
// prepared text, while anything else is shown to the player as it came. The text is moved into the
// closure, so it lasts until the answer.
std::function<void(const std::string&)> FBFriendsList::Reporting(std::string success) {
  return [handle = engine::Weak<FBFriendsList>(*this),
          success = std::move(success)](const std::string& error) {
    if (FBFriendsList* live = handle.Get(); live != nullptr) {
      live->ShowMessage(error.empty() ? success : error);
    }
  };
}

void FBFriendsList::ShowMessage(std::string message) {
  if (engine::Text* text = MessageText.Get(); text != nullptr) {
    text->SetText(std::move(message));
  }
}

}  // namespace services
