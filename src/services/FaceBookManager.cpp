/*
 * Fetches the signed-in player's people from the social network and sends what the player asks
 * for. The list getters share FetchList, which reads an answer with ReadPeople, replaces one list
 * and then counts the picture downloads with AfterAll before telling the caller. Sends go through
 * Post, which hands the answer's error text to the caller. Callbacks that touch the manager hold
 * it weakly, because its object can be destroyed while an answer is on its way. Ids of requested
 * friends are also noted in the preference store, from which Start reads them back.
 */
#include "services/FaceBookManager.h"

#include "core/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "lobby/FbScript.h"
#include "lobby/SocialNetwork.h"
#include "services/OutsideServices.h"
#include "services/RateUsPopup.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace services {
namespace {

using Json = nlohmann::json;

// The store holds a count and one key for each id: with a count of 2, the ids are under "ID0" and
// "ID1".
constexpr const char* kRequestCountKey = "reqfrds";
constexpr const char* kRequestIdKey = "ID";  // followed by the index

// A missing key or a value that is not a string reads as empty, so an id sent as a bare number
// fails the IsId checks in ReadPerson.
std::string Text(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// One person of a list answer: {"id","name"}, or an invitation
// {"id","from":{"id","name"},"room_id"}; null when the entry is not one.
FriendRef ReadPerson(const Json& entry) {
  if (!entry.is_object()) {
    return nullptr;
  }
  auto person = std::make_shared<FriendData>();
  const auto from = entry.find("from");
  if (from != entry.end() && from->is_object()) {
    person->InvitationID = Text(entry, "id");
    person->RoomID = Text(entry, "room_id");
    person->Id = Text(*from, "id");
    person->Name = Text(*from, "name");
    // An invitation needs an id of its own, which AcceptInvitation puts into a path, and a room to
    // join; without either the entry is dropped.
    if (!FriendData::IsId(person->InvitationID) || person->RoomID.empty()) {
      return nullptr;
    }
  } else {
    person->Id = Text(entry, "id");
    person->Name = Text(entry, "name");
  }
  return FriendData::IsId(person->Id) ? person : nullptr;
}

// Null means the answer held no list, which FetchList must tell apart from a valid empty list.
// Entries that do not read as people are skipped and do not count towards the limit: 90 people
// among 120 entries are all kept.
std::optional<std::vector<FriendRef>> ReadPeople(const lobby::SocialAnswer& answer) {
  const Json* data = answer.DataList();
  if (data == nullptr) {
    return std::nullopt;
  }
  std::vector<FriendRef> people;
  for (const Json& entry : *data) {
    if (people.size() == FaceBookManager::kMaxListed) {
      break;
    }
    if (FriendRef person = ReadPerson(entry)) {
      people.push_back(std::move(person));
    }
  }
  return people;
}

// Calls `done` once, after `count` calls of the returned step.
std::function<void()> AfterAll(std::size_t count, std::function<void()> done) {
  // With nothing to wait for, no step would ever be called, so `done` has to run here. A fetched
  // list with nobody in it finishes this way.
  if (count == 0) {
    if (done) {
      done();
    }
    return [] {};
  }
  // The counter is shared because copies of the returned function must count down the same number.
  // From 2, the first call leaves 1 and the second reaches 0 and runs `done`.
  auto remaining = std::make_shared<std::size_t>(count);
  return [remaining, done = std::move(done)] {
    if (--*remaining == 0 && done) {
      done();
    }
  };
}

}  // namespace

FaceBookManager& FaceBookManager::Of(engine::Engine& engine) {
  if (engine::GameObject* found = engine.Find(kObjectName); found != nullptr) {
    if (auto* manager = found->GetComponent<FaceBookManager>(); manager != nullptr) {
      return *manager;
    }
  }
  return engine.CreateObject(kObjectName).AddComponent<FaceBookManager>();
}

void FaceBookManager::Awake() { GetEngine().DontDestroyOnLoad(GetGameObject()); }

void FaceBookManager::Start() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  const int count = preferences.GetInt(kRequestCountKey);
  for (int index = 0; index < count; ++index) {
    std::string id = preferences.GetString(fmt::format("{}{}", kRequestIdKey, index));
    if (!id.empty()) {
      RequestedFriendsIDs.push_back(std::move(id));
    }
  }
}

void FaceBookManager::Refresh(std::function<void()> done) {
  if (!lobby::SocialNetwork::Of(GetEngine()).IsLoggedIn()) {
    if (done) {
      done();
    }
    return;
  }
  // The two fetches run side by side and may end in either order; each gets a copy of the same
  // step, and the later one to finish tells `done`.
  const std::function<void()> step = AfterAll(2, std::move(done));
  GetFaceBookFriends(step);
  GetAppRequests(step);
}

void FaceBookManager::GetFaceBookFriends(std::function<void()> done) {
  FetchList("/me/friends", &FaceBookManager::FriendsDatas, std::move(done));
}

void FaceBookManager::GetNewJoins(std::function<void()> done) {
  if (!lobby::SocialNetwork::Of(GetEngine()).IsLoggedIn()) {
    return;
  }
  FetchList("/me/new_joins", &FaceBookManager::NewFBJoins, std::move(done));
}

void FaceBookManager::GetAppRequests(std::function<void()> done) {
  FetchList("/me/invitations", &FaceBookManager::InviteInfos, std::move(done));
}

// The path is kept as a bare pointer until the answer comes, so callers must pass text that lives
// that long, as the literals here do. The list is named by a member pointer and looked up on the
// live manager only when the answer arrives.
void FaceBookManager::FetchList(const char* path, std::vector<FriendRef> FaceBookManager::*list,
                                std::function<void()> done) {
  lobby::SocialNetwork::Of(GetEngine())
      .Graph(path, [handle = engine::Weak<FaceBookManager>(*this), path, list,
                    done = std::move(done)](const lobby::SocialAnswer& answer) {
        FaceBookManager* live = handle.Get();
        if (live == nullptr) {
          return;
        }
        std::optional<std::vector<FriendRef>> people;
        if (answer.Succeeded()) {
          people = ReadPeople(answer);
          if (!people) {
            engine::Log().warn("social network: {} gave no list of people", path);
          }
        }
        // The old list stays, but `done` is still told; otherwise one failed fetch would keep
        // Refresh waiting for its second step.
        if (!people) {
          if (done) {
            done();
          }
          return;
        }
        live->*list = std::move(*people);
        // The list is told done once every picture has arrived or failed.
        const std::function<void()> step = AfterAll((live->*list).size(), done);
        for (const FriendRef& person : live->*list) {
          person->DownloadPhoto(live->GetEngine(), step);
        }
      });
}

void FaceBookManager::DeleteInvitation(int row) {
  // A row outside the list is ignored. Erasing shifts the later invitations, so after row 1 is
  // removed the former row 2 is row 1.
  if (row >= 0 && static_cast<std::size_t>(row) < InviteInfos.size()) {
    InviteInfos.erase(InviteInfos.begin() + row);
  }
}

void FaceBookManager::SelfDestroy() { GetEngine().Destroy(GetGameObject()); }

void FaceBookManager::FacebookLogin() { lobby::FbScript::Of(GetEngine()).FBlogin(); }

// Only the three fetched lists are emptied; the noted friend requests stay until DeletePlayerpref.
void FaceBookManager::LogOut() {
  FriendsDatas.clear();
  InviteInfos.clear();
  NewFBJoins.clear();
  lobby::SocialNetwork::Of(GetEngine()).LogOut();
}

void FaceBookManager::AppRequest(const std::string& message, Sent sent) {
  Json to = Json::array();
  // The request goes to the friends already fetched, so GetFaceBookFriends must have filled the
  // list before this is called.
  for (const FriendRef& person : FriendsDatas) {
    to.push_back(person->Id);
  }
  if (to.empty()) {
    if (sent) {
      sent("You have no friends on the social network yet");
    }
    return;
  }
  Post("/me/apprequests", {{"to", std::move(to)}, {"message", message}}, std::move(sent));
}

void FaceBookManager::AppRequestForNonUsers(Sent sent) { ShareApplink(std::move(sent)); }

void FaceBookManager::ShareApplink(Sent sent) {
  Post("/me/shares", {{"link", OutsideServices::Of(GetEngine()).Settings().storePage}},
       std::move(sent));
}

void FaceBookManager::DeletePlayerpref() {
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  // The count is the only record of which numbered keys exist, so it is read before its own key is
  // deleted.
  const int count = preferences.GetInt(kRequestCountKey);
  for (int index = 0; index < count; ++index) {
    preferences.DeleteKey(fmt::format("{}{}", kRequestIdKey, index));
  }
  preferences.DeleteKey(kRequestCountKey);
  RequestedFriendsIDs.clear();
}

// Takes two requests: the first looks the name up to get an id, the second asks that person. The
// name is escaped because it becomes part of a query.
void FaceBookManager::RequestFriend(const std::string& name, Sent sent) {
  lobby::SocialNetwork& network = lobby::SocialNetwork::Of(GetEngine());
  network.Graph(
      "/users?name=" + RateUsPopup::MyEscapeURL(name),
      [handle = engine::Weak<FaceBookManager>(*this),
       sent = std::move(sent)](const lobby::SocialAnswer& found) mutable {
        FaceBookManager* live = handle.Get();
        if (live == nullptr) {
          return;
        }
        const std::string id = found.Succeeded() ? Text(found.fields, "id") : std::string();
        if (!FriendData::IsId(id)) {
          if (sent) {
            // An empty text would mean success to the caller, so a lookup that succeeded without a
            // usable id needs words of its own.
            sent(found.Succeeded() ? "The social network gave no such player" : found.error);
          }
          return;
        }
        live->NoteRequestedFriend(id);
        // Post takes over the callback here, which is why the lambda is mutable.
        live->Post("/me/friends", {{"id", id}}, std::move(sent));
      });
}

// Appends an id once. With a count of 2 the id goes under "ID2" and the count becomes 3; writing
// the id first means the count never covers a key not yet written.
void FaceBookManager::NoteRequestedFriend(const std::string& id) {
  if (std::find(RequestedFriendsIDs.begin(), RequestedFriendsIDs.end(), id) !=
      RequestedFriendsIDs.end()) {
    return;
  }
  engine::PreferenceStore& preferences = GetEngine().Preferences();
  const int count = preferences.GetInt(kRequestCountKey);
  preferences.SetString(fmt::format("{}{}", kRequestIdKey, count), id);
  preferences.SetInt(kRequestCountKey, count + 1);
  RequestedFriendsIDs.push_back(id);
}

void FaceBookManager::InviteToPrivateRoom(const FriendData& person, Sent sent) {
  Post("/me/invitations", {{"to", person.Id}, {"room_id", core::GameData::PrivateRoomID}},
       std::move(sent));
}

void FaceBookManager::AcceptInvitation(const FriendData& invitation) {
  // The room is joined whatever the answer: the invitation named it already.
  Post(fmt::format("/invitations/{}/accept", invitation.InvitationID), nullptr, nullptr);
}

// The callback holds no handle to the manager, so the outcome is reported even after the manager
// is gone; whatever `sent` touches must be guarded by the caller. An empty `sent` drops the
// outcome.
void FaceBookManager::Post(const std::string& path, const Json& body, Sent sent) {
  lobby::SocialNetwork::Of(GetEngine())
      .Graph("POST", path, body, [sent = std::move(sent)](const lobby::SocialAnswer& answer) {
        if (sent) {
          sent(answer.error);
        }
      });
}

}  // namespace services
