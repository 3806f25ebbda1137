// The friends manager: the signed-in player's friends, the invitations to private rooms they
// sent, the friends who newly joined, and what the player sends through the social network
// (app requests, shares of the game's page, friend requests, invitations to the private room
// the player sits in). The lists are filled from the social network by Refresh, each person's
// picture with them. Its object survives scene loads and is found by the name
// "FaceBookManager"; it is destroyed on the way back to the main menu. Answers that do not
// read as the lists they should be are logged and leave the lists as they were.
#pragma once

#include "engine/Component.h"
#include "services/FriendData.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace services {

class FaceBookManager : public engine::Component {
 public:
  static constexpr const char* kObjectName = "FaceBookManager";
  static constexpr std::size_t kMaxListed = 100;  // people kept of each list
  // Told the outcome of something sent: empty on success, else what the player reads.
  using Sent = std::function<void(const std::string& error)>;

  std::vector<FriendRef> FriendsDatas;
  std::vector<FriendRef> InviteInfos;
  std::vector<FriendRef> NewFBJoins;
  std::vector<std::string> RequestedFriendsIDs;

  // The manager of this engine's run, made on a root that survives scene loads when none is.
  static FaceBookManager& Of(engine::Engine& engine);

  void Awake() override;
  void Start() override;
  // Fills the friends and the invitations from the social network, pictures included, then
  // tells `done` (at once when nobody is signed in).
  void Refresh(std::function<void()> done);
  void DeleteInvitation(int row);
  void SelfDestroy();

  void FacebookLogin();
  void LogOut();
  void GetFaceBookFriends(std::function<void()> done);
  void GetAppRequests(std::function<void()> done);
  // Fills NewFBJoins with the friends confirmed since the last time they were read (the
  // social network hands each only once, so only the lobby's reward asks), pictures included,
  // then tells `done`; nothing while nobody is signed in.
  void GetNewJoins(std::function<void()> done);
  // An app request with `message` to every friend.
  void AppRequest(const std::string& message, Sent sent);
  // People outside the game are reached by a share of the game's page.
  void AppRequestForNonUsers(Sent sent);
  void ShareApplink(Sent sent);
  // Forgets the friend requests noted in the store.
  void DeletePlayerpref();

  // Asks the person named `name` to be a friend; friendship needs both to ask.
  void RequestFriend(const std::string& name, Sent sent);
  // Invites the friend to the private room the player is in.
  void InviteToPrivateRoom(const FriendData& person, Sent sent);
  // Tells the social network the invitation was accepted (it is closed there).
  void AcceptInvitation(const FriendData& invitation);

 private:
  void FetchList(const char* path, std::vector<FriendRef> FaceBookManager::*list,
                 std::function<void()> done);
  void Post(const std::string& path, const nlohmann::json& body, Sent sent);
  void NoteRequestedFriend(const std::string& id);
};

}  // namespace services
