// The social network's HTTP paths (docs/PROTOCOL.md, "The social network"): accounts and
// logins, the profile's name and picture, friends, invitations to private rooms, app requests,
// shares and the two leaderboards. Every path but creating an account and logging in needs a
// valid bearer token and acts for that token's account alone; without one the answer is 401 and
// nothing else. Answers one request at a time and blocks while it hashes a password or waits for
// the database: it runs on the social service's workers, never on a rooms' loop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "accounts/AccountStore.h"
#include "accounts/LoginLimiter.h"
#include "net/HttpMessage.h"

namespace server {

class SocialRoutes {
 public:
  using Clock = std::function<std::int64_t()>;  // seconds since the epoch
  struct Options {
    std::int64_t tokenSeconds = 86400;  // a login's life
    accounts::LoginLimiter::Limits login;
  };
  struct Call;

  static constexpr std::size_t kMaxBodyBytes = std::size_t{64} * 1024;
  static constexpr std::size_t kMaxPictureBytes = std::size_t{256} * 1024;

  SocialRoutes(accounts::AccountStore& store, Options options, Clock clock);

  // The largest body a request to `target` may carry.
  static std::size_t BodyLimit(std::string_view target);
  net::HttpAnswer Answer(const net::HttpRequest& request);

 private:
  using Handler = net::HttpAnswer (SocialRoutes::*)(const Call&);
  struct Route {
    std::string_view method;
    std::string_view pattern;  // "*" stands for one segment, handed to the handler
    Handler handler;
    bool open;  // needs no token
  };
  static const Route kRoutes[];

  net::HttpAnswer Dispatch(const net::HttpRequest& request);
  std::optional<accounts::AccountId> Bearer(const net::HttpRequest& request, std::int64_t now);

  net::HttpAnswer CreateAccount(const Call& call);
  net::HttpAnswer Login(const Call& call);
  net::HttpAnswer Logout(const Call& call);
  net::HttpAnswer Me(const Call& call);
  net::HttpAnswer MyPicture(const Call& call);
  net::HttpAnswer PutPicture(const Call& call);
  net::HttpAnswer PublicPicture(const Call& call);
  net::HttpAnswer FindUser(const Call& call);
  net::HttpAnswer AskFriend(const Call& call);
  net::HttpAnswer Friends(const Call& call);
  net::HttpAnswer FriendRequests(const Call& call);
  net::HttpAnswer NewJoins(const Call& call);
  net::HttpAnswer Invite(const Call& call);
  net::HttpAnswer Invitations(const Call& call);
  net::HttpAnswer AcceptInvitation(const Call& call);
  net::HttpAnswer DeclineInvitation(const Call& call);
  net::HttpAnswer SendAppRequest(const Call& call);
  net::HttpAnswer AppRequests(const Call& call);
  net::HttpAnswer Share(const Call& call);
  net::HttpAnswer ReportScore(const Call& call);
  net::HttpAnswer Leaderboard(const Call& call);

  net::HttpAnswer PictureOf(accounts::AccountId account);

  accounts::AccountStore& store_;
  Options options_;
  Clock clock_;
  accounts::LoginLimiter limiter_;
};

}  // namespace server
