// The friends popup: a page of the signed-in player's friends (with an invite button on each
// while the player is in a private room) and a page of the invitations to private rooms
// received, filled from the friends manager when first shown, a field to ask someone to be a
// friend, and a line that says what happened. Accepting an invitation leaves for that private
// room at the online table. Rows are built once per popup; they vanish with the scene. Lives
// on its own object beside the Animation holding the clip "Popup".
#pragma once

#include "engine/AudioClip.h"
#include "engine/Engine.h"
#include "engine/Weak.h"
#include "presentation/AnimatedPopup.h"

#include <string>
#include <vector>

namespace engine {
class InputField;
class Text;
}  // namespace engine

namespace multiplayer {
class WebsocketManager;
}  // namespace multiplayer

namespace services {

class FaceBookManager;
class InvitaionRaw;

class FBFriendsList : public presentation::AnimatedPopup {
 public:
  engine::Weak<multiplayer::WebsocketManager> SocketMgr;  // the online table's, when there
  engine::Template Friend_Raw;                            // builds a row with its FriendRaw
  engine::Template Invitation_Raw;                        // builds a row with its InvitaionRaw
  float RowHeight = 44.0f;                                // canvas units
  engine::Weak<engine::GameObject> FaceBookFriendContentRect;
  engine::Weak<engine::GameObject> FaceBookInvitationContentRect;
  // The invitation rows made; an accepted row's entry is left empty, so indices stay put.
  std::vector<engine::Weak<InvitaionRaw>> InvitationRaws;
  engine::Weak<engine::GameObject> FriendsTab;
  engine::Weak<engine::GameObject> InvitationTab;
  engine::Weak<FaceBookManager> FbManager;  // found by name when created
  engine::AudioClipRef PopupClip;
  bool FriendsLoaded = false;
  bool InvitationLoaded = false;
  float GUIdiff = 1.0f;  // the screen's scale factor, at start
  engine::Weak<engine::Text> MessageText;
  engine::Weak<engine::InputField> FriendNameField;

  void Awake() override;
  // Shows (filling the pages the first time) or hides the popup, in front of its siblings.
  void SetObjectStatusIs(bool status);
  void SetObjectStatusTo(bool status);
  void ShowFriendTab();
  void ShowInvitationTab();
  void CreateFriendsRaws();
  void CreateInvitationRows();
  void RepositionRows();
  void InvitationAccepted(int row);
  // Invites the friend of that row to the player's private room.
  void InviteFriend(int row);
  // Asks the player named in the friend field to be a friend.
  void AddFriend();
  // Asks every friend to come and play.
  void AppRequest();

 private:
  engine::Vector3 RowPlace(std::size_t index) const;  // the place of the index-th row shown
  engine::GameObject& MakeRow(const engine::Template& recipe,
                              const engine::Weak<engine::GameObject>& content, std::size_t index);
  void HideAtStart() override;
  void HideAllPages();
  void ShowMessage(std::string message);
  // Tells the player how something sent went.
  std::function<void(const std::string&)> Reporting(std::string success);
  void GoToPrivateRoom();
};

}  // namespace services
