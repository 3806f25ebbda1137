/*
 * Serves the social HTTP API: accounts, logins, pictures, friends, invitations, app requests,
 * shares and scores. Answer wraps Dispatch, which splits the target into path and query, parses
 * the body as JSON and picks a row of kRoutes by method and pattern. Open rows run without a
 * token; for the others Bearer first turns the authorization header into an account id. A handler
 * gets what it needs in one Call, checks its input, asks the shared store_ and returns a status
 * with a JSON body, a picture or nothing. Login alone also uses limiter_, before and after
 * checking a password.
 */
#include "server/SocialRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "accounts/PasswordHasher.h"
#include "accounts/PictureCheck.h"
#include "accounts/SessionToken.h"
#include "engine/Log.h"
#include "server/RoomRegistry.h"

namespace server {

using accounts::AccountId;
using accounts::Person;
using net::HttpAnswer;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The refusal texts further down spell these limits out as literals ("1 to 24 letters", "1 to 50
// ids", "1 to 100 rows"), so a changed limit needs its sentence changed too.
constexpr std::size_t kMaxNameLength = 24;
constexpr std::size_t kMinPasswordBytes = 8;
constexpr std::size_t kMaxPasswordBytes = 128;
constexpr std::size_t kMaxMessageBytes = 1000;
constexpr std::size_t kMaxLinkBytes = 2048;
constexpr std::size_t kMaxRecipients = 50;
constexpr int kDefaultLeaderboardRows = 10;
constexpr int kMaxLeaderboardRows = 100;
constexpr std::size_t kMaxIdDigits = 18;  // within a signed 64-bit number

// Dumps compactly, and the replace handler puts U+FFFD where a string holds invalid UTF-8; the
// default handler would throw, and a stored name or message with a bad byte would then turn the
// whole answer into a 500.
HttpAnswer Json(unsigned status, const ordered_json& body) {
  return {status, "application/json", body.dump(-1, ' ', false, json::error_handler_t::replace)};
}

HttpAnswer Refuse(unsigned status, std::string_view text) {
  return Json(status, {{"error", text}});
}

HttpAnswer NoContent() { return {204, "", ""}; }

// Ids leave as decimal strings, not JSON numbers, so a reader that keeps numbers as doubles loses
// no digits. IdMember expects the same form back and takes an id sent as a bare number for a
// missing one.
ordered_json PersonJson(const Person& person) {
  return {{"id", std::to_string(person.id)}, {"name", person.name}};
}

// The array is made explicitly so that an empty list goes out as [] and not as null.
ordered_json PeopleJson(const std::vector<Person>& people) {
  auto data = ordered_json::array();
  for (const auto& person : people) {
    data.push_back(PersonJson(person));
  }
  return {{"data", data}};
}

// Plain ASCII ranges, independent of the locale. As each allowed character is one byte, the size
// check in IsName counts characters as well as bytes.
bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '_' || c == '-' || c == '.';
}

bool IsName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), IsNameCharacter);
}

// Counts bytes, not characters: a password of four two-byte UTF-8 letters already reaches the
// minimum of 8.
bool IsPassword(std::string_view password) {
  return password.size() >= kMinPasswordBytes && password.size() <= kMaxPasswordBytes;
}

// A decimal id as the paths and bodies carry it.
std::optional<std::int64_t> ReadId(std::string_view text) {
  // The length check comes before the parse: the largest 18-digit number, 999999999999999999, fits
  // in 64 signed bits, so from_chars below cannot overflow and its result needs no check. Signs,
  // spaces and an empty text are refused here; leading zeros pass, so "007" reads as 7.
  if (text.empty() || text.size() > kMaxIdDigits ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  std::int64_t id = 0;
  std::from_chars(text.data(), text.data() + text.size(), id);
  return id;
}

// Can be called before the caller knows that the body is an object: find gives end() on an array,
// a number or a discarded parse, so those read as a missing member.
std::optional<std::string> StringMember(const json& body, const char* name) {
  const auto found = body.find(name);
  if (found == body.end() || !found->is_string()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<std::int64_t> IdMember(const json& body, const char* name) {
  const auto text = StringMember(body, name);
  return text ? ReadId(*text) : std::nullopt;
}

// Undoes form encoding: "+" becomes a space and "%41" becomes "A". An escape that is cut short or
// not hexadecimal is kept as it stands, so "%4" and "%zz" come out unchanged. The result may hold
// any byte, so callers check it themselves.
std::string Decoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      unsigned value = 0;
      const auto [end, error] =
          std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16);
      // Both digits must have been consumed: for "%4g" from_chars succeeds after one digit, and
      // only the end pointer shows that the escape is broken.
      if (error == std::errc{} && end == text.data() + i + 3) {
        out += static_cast<char>(value);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
      } else {
        out += '%';
      }
    } else {
      out += text[i];
    }
  }
  return out;
}

// Splits at "&" and "=" before decoding, so an encoded separator stays in its value:
// "name=A%26B&limit=5" gives name "A&B" and limit "5". A key without "=" gets an empty value, and
// for a repeated key the first value stands, because emplace does not overwrite.
std::map<std::string, std::string> ReadQuery(std::string_view query) {
  std::map<std::string, std::string> values;
  while (!query.empty()) {
    const auto amp = query.find('&');
    const auto pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    const auto eq = pair.find('=');
    values.emplace(Decoded(pair.substr(0, eq)),
                   eq == std::string_view::npos ? std::string{} : Decoded(pair.substr(eq + 1)));
  }
  return values;
}

// Empty pieces are dropped, so "/me/friends", "/me//friends" and "/me/friends/" all give the same
// two segments. Nothing is percent-decoded. The views point into the caller's text, which must
// outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> segments;
  while (!path.empty()) {
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    const auto slash = path.find('/');
    segments.push_back(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return segments;
}

// The one "*" segment of `pattern` in `path`, or nothing when the path is not of that pattern.
std::optional<std::string> Match(std::string_view pattern,
                                 const std::vector<std::string_view>& path) {
  const auto wanted = Segments(pattern);
  if (wanted.size() != path.size()) {
    return std::nullopt;
  }
  // Stays empty for a pattern without "*". The result still holds a value then, so callers test
  // whether there is one, not whether the text is empty.
  std::string wildcard;
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    if (wanted[i] == "*") {
      wildcard = path[i];
    } else if (wanted[i] != path[i]) {
      return std::nullopt;
    }
  }
  return wildcard;
}

// Names match exactly, in lower case. ReportScore answers an unknown one with 400, as it came in
// the body; Leaderboard with 404, as it is part of the path.
std::optional<accounts::Board> ReadBoard(std::string_view name) {
  if (name == "coins") {
    return accounts::Board::Coins;
  }
  if (name == "hands") {
    return accounts::Board::Hands;
  }
  return std::nullopt;
}

// "image/png; charset=..." names the type "image/png".
std::string_view MediaType(std::string_view contentType) {
  // Without a ";" find gives npos and substr keeps the whole text. The loop then drops blanks left
  // before the ";", as in "image/png ; x".
  contentType = contentType.substr(0, contentType.find(';'));
  while (!contentType.empty() && contentType.back() == ' ') {
    contentType.remove_suffix(1);
  }
  return contentType;
}

}  // namespace

// What one request hands to its handler, made on the stack in Dispatch. It refers to the request
// without owning it, so it must not be kept past the answer. The account stays 0 on open routes,
// whose handlers must not use it.
struct SocialRoutes::Call {
  const net::HttpRequest& request;
  std::map<std::string, std::string> query;
  std::string segment;  // the path's "*"
  AccountId account = 0;
  std::int64_t now = 0;
  json body;  // discarded when the body is not JSON
};

const SocialRoutes::Route SocialRoutes::kRoutes[] = {
    {"POST", "/accounts", &SocialRoutes::CreateAccount, true},
    {"POST", "/login", &SocialRoutes::Login, true},
    {"POST", "/logout", &SocialRoutes::Logout, false},
    {"GET", "/me", &SocialRoutes::Me, false},
    {"GET", "/me/picture", &SocialRoutes::MyPicture, false},
    {"PUT", "/me/picture", &SocialRoutes::PutPicture, false},
    {"GET", "/users", &SocialRoutes::FindUser, false},
    {"POST", "/me/friends", &SocialRoutes::AskFriend, false},
    {"GET", "/me/friends", &SocialRoutes::Friends, false},
    {"GET", "/me/friend_requests", &SocialRoutes::FriendRequests, false},
    {"GET", "/me/new_joins", &SocialRoutes::NewJoins, false},
    {"POST", "/me/invitations", &SocialRoutes::Invite, false},
    {"GET", "/me/invitations", &SocialRoutes::Invitations, false},
    {"POST", "/invitations/*/accept", &SocialRoutes::AcceptInvitation, false},
    {"DELETE", "/invitations/*", &SocialRoutes::DeclineInvitation, false},
    {"POST", "/me/apprequests", &SocialRoutes::SendAppRequest, false},
    {"GET", "/me/apprequests", &SocialRoutes::AppRequests, false},
    {"POST", "/me/shares", &SocialRoutes::Share, false},
    {"POST", "/scores", &SocialRoutes::ReportScore, false},
    {"GET", "/leaderboards/*", &SocialRoutes::Leaderboard, false},
    {"GET", "/*/picture", &SocialRoutes::PublicPicture, false},
};

// The limiter is built from the member options_, not from the parameter, so options_ has to be
// declared before limiter_ in the class: members are initialised in the order of declaration.
SocialRoutes::SocialRoutes(accounts::AccountStore& store, Options options, Clock clock)
    : store_(store), options_(options), clock_(std::move(clock)), limiter_(options_.login) {}

// Goes by the path alone, whatever the method. It uses the same splitting as Dispatch, so
// "/me/picture/?x=1" gets the picture limit just as it gets the picture route.
std::size_t SocialRoutes::BodyLimit(std::string_view target) {
  const auto path = target.substr(0, target.find('?'));
  return Segments(path) == std::vector<std::string_view>{"me", "picture"} ? kMaxPictureBytes
                                                                          : kMaxBodyBytes;
}

// Turns exceptions from Dispatch into answers. The store's failure has its own clause ahead of the
// general one and gives 503, which invites a retry; other standard exceptions give 500. The
// details go to the log, while the client gets a fixed sentence.
HttpAnswer SocialRoutes::Answer(const net::HttpRequest& request) {
  HttpAnswer answer;
  try {
    answer = Dispatch(request);
  } catch (const accounts::AccountDatabase::Failure& failure) {
    engine::Log().error("the account store failed: {}", failure.what());
    answer = Refuse(503, "the account service is unavailable; try again later");
  } catch (const std::exception& failure) {
    engine::Log().error("a social request failed: {}", failure.what());
    answer = Refuse(500, "the request could not be served");
  }
  // The path only: queries and bodies may carry what a log should not keep.
  engine::Log().info("http {} {} {} -> {}", request.address, request.method,
                     request.target.substr(0, request.target.find('?')), answer.status);
  return answer;
}

// Open routes are tried before the token is looked at, so a login works even with a stale
// authorization header. On everything else the token comes first: without a valid one an unknown
// path gives 401, not 404, and a wrong method 401, not 405.
HttpAnswer SocialRoutes::Dispatch(const net::HttpRequest& request) {
  const auto question = request.target.find('?');
  const std::string_view target = request.target;
  const auto path = Segments(target.substr(0, question));
  // Filled in member order, so a new field in Call needs its place here. The parse is told not to
  // throw: an empty or malformed body becomes a discarded value, which the handlers that need a
  // body refuse through is_object.
  Call call{
      request,
      ReadQuery(question == std::string::npos ? std::string_view{} : target.substr(question + 1)),
      {},
      0,
      clock_(),
      json::parse(request.body, nullptr, false)};
  const Route* open = nullptr;
  for (const auto& route : kRoutes) {
    if (route.open && route.method == request.method && Match(route.pattern, path)) {
      open = &route;
    }
  }
  if (open != nullptr) {
    return (this->*(open->handler))(call);
  }
  const auto account = Bearer(request, call.now);
  if (!account) {
    return Refuse(401, "a valid token is needed");
  }
  call.account = *account;
  // Remembers that some pattern fitted the path though its method did not, which separates 405
  // from 404. With a valid token, DELETE /me gives 405 and GET /nowhere 404.
  bool pathKnown = false;
  for (const auto& route : kRoutes) {
    if (auto segment = Match(route.pattern, path)) {
      pathKnown = true;
      if (route.method == request.method) {
        call.segment = std::move(*segment);
        return (this->*(route.handler))(call);
      }
    }
  }
  return pathKnown ? Refuse(405, "that method is not served here") : Refuse(404, "no such path");
}

// The scheme must be written exactly "Bearer " and be followed by at least one character. The form
// of the token is checked before it is hashed, so malformed ones never reach the store, which is
// asked by hash and not by the token itself.
std::optional<AccountId> SocialRoutes::Bearer(const net::HttpRequest& request, std::int64_t now) {
  constexpr std::string_view kScheme = "Bearer ";
  const std::string_view header = request.authorization;
  if (header.size() <= kScheme.size() || header.substr(0, kScheme.size()) != kScheme) {
    return std::nullopt;
  }
  const auto token = header.substr(kScheme.size());
  if (!accounts::SessionToken::IsWellFormed(token)) {
    return std::nullopt;
  }
  return store_.TokenOwner(accounts::SessionToken::HashOf(token), now);
}

// Input is checked before the password is hashed, so a bad name costs no hashing. Whether the name
// is free is left to the store's CreateAccount: an empty result means taken, and no separate
// lookup beforehand could go out of date.
HttpAnswer SocialRoutes::CreateAccount(const Call& call) {
  const auto name = StringMember(call.body, "name");
  const auto password = StringMember(call.body, "password");
  if (!call.body.is_object() || !name || !IsName(*name)) {
    return Refuse(400, "a name is 1 to 24 letters, digits, spaces, _ - or .");
  }
  if (!password || !IsPassword(*password)) {
    return Refuse(400, "a password is 8 to 128 bytes");
  }
  const auto hash = accounts::PasswordHasher::Hash(*password);
  if (!hash) {
    return Refuse(503, "the account service is busy; try again later");
  }
  const auto id = store_.CreateAccount(*name, *hash);
  if (!id) {
    return Refuse(409, "that name is taken");
  }
  return Json(201, {{"id", std::to_string(*id)}, {"name", *name}});
}

HttpAnswer SocialRoutes::Login(const Call& call) {
  const auto name = StringMember(call.body, "name");
  const auto password = StringMember(call.body, "password");
  if (!call.body.is_object() || !name || !password) {
    return Refuse(400, "a login needs a name and a password");
  }
  const auto& address = call.request.address;
  // Asked before the lookup and the hash check, so a refused attempt costs neither. The address
  // counts along with the name.
  if (!limiter_.Allows(*name, address, call.now)) {
    return Refuse(429, "too many login attempts; try again later");
  }
  const auto credentials = store_.FindCredentials(*name);
  bool good = false;
  if (credentials) {
    good = accounts::PasswordHasher::Verify(credentials->passwordHash, *password);
  } else {
    // An unknown name has no stored hash to compare with, yet the password still goes to the
    // hasher. The attempt then joins the wrong-password branch: it is noted as a failure and gets
    // the same answer.
    accounts::PasswordHasher::VerifyNothing(*password);
  }
  if (!good) {
    limiter_.NoteFailure(*name, address, call.now);
    return Refuse(401, "wrong name or password");
  }
  limiter_.NoteSuccess(*name);
  const auto token = accounts::SessionToken::Make();
  // The store receives only the hash; the token itself leaves in this answer and cannot be read
  // back later. The expiry is an absolute time, now plus tokenSeconds, while the client is told
  // the duration.
  store_.AddToken(accounts::SessionToken::HashOf(token), credentials->id,
                  call.now + options_.tokenSeconds, call.now);
  return Json(200, {{"token", token},
                    {"id", std::to_string(credentials->id)},
                    {"expires_in", options_.tokenSeconds}});
}

// Revokes only the token that this request came with. The header can be cut at its first space
// without further checks because Dispatch lets a request through to here only after Bearer has
// accepted that header.
HttpAnswer SocialRoutes::Logout(const Call& call) {
  const std::string_view header = call.request.authorization;
  store_.RevokeToken(accounts::SessionToken::HashOf(header.substr(header.find(' ') + 1)));
  return NoContent();
}

HttpAnswer SocialRoutes::Me(const Call& call) {
  const auto me = store_.FindPerson(call.account);
  if (!me) {
    return Refuse(404, "no such account");
  }
  // The name goes out as "first_name" here, while PersonJson calls it "name"; clients of the two
  // answers read different keys.
  return Json(200, {{"id", std::to_string(me->id)}, {"first_name", me->name}});
}

// Shared by both picture routes. The type sent back is the one PutPicture stored, and the bytes
// are moved out of the local copy rather than copied again.
HttpAnswer SocialRoutes::PictureOf(AccountId account) {
  auto picture = store_.FindPicture(account);
  if (!picture) {
    return Refuse(404, "no picture");
  }
  return {200, picture->contentType, std::move(picture->bytes)};
}

HttpAnswer SocialRoutes::MyPicture(const Call& call) { return PictureOf(call.account); }

// Any logged-in account may fetch any other's picture, as the route is not open but asks for no
// friendship.
HttpAnswer SocialRoutes::PublicPicture(const Call& call) {
  const auto id = ReadId(call.segment);
  return id ? PictureOf(*id) : Refuse(404, "no such account");
}

HttpAnswer SocialRoutes::PutPicture(const Call& call) {
  const auto type = MediaType(call.request.contentType);
  if (type != "image/png" && type != "image/jpeg") {
    return Refuse(400, "a picture is sent as image/png or image/jpeg");
  }
  // The check gets the declared type along with the bytes, and a returned text means refusal. What
  // is stored is the bare media type, without parameters such as a charset.
  if (auto refusal = accounts::PictureCheck::Refusal(call.request.body, type)) {
    return Refuse(400, *refusal);
  }
  store_.SetPicture(call.account, {std::string(type), call.request.body});
  return NoContent();
}

// A missing or impossible name gets the same 404 as an unknown one, without asking the store.
HttpAnswer SocialRoutes::FindUser(const Call& call) {
  const auto name = call.query.find("name");
  if (name == call.query.end() || !IsName(name->second)) {
    return Refuse(404, "no such account");
  }
  const auto person = store_.FindByName(name->second);
  return person ? Json(200, PersonJson(*person)) : Refuse(404, "no such account");
}

// Refuses the account's own id before the lookup, since that id would be found. Both outcomes of
// the store give 201; only the status text tells a friendship from a request still waiting.
HttpAnswer SocialRoutes::AskFriend(const Call& call) {
  const auto id = IdMember(call.body, "id");
  if (!call.body.is_object() || !id) {
    return Refuse(400, "a friend is asked for by id");
  }
  if (*id == call.account) {
    return Refuse(400, "an account cannot befriend itself");
  }
  if (!store_.FindPerson(*id)) {
    return Refuse(404, "no such account");
  }
  const auto outcome = store_.AskFriend(call.account, *id);
  return Json(201, {{"status", outcome == accounts::FriendAsk::Friends ? "friends" : "requested"}});
}

HttpAnswer SocialRoutes::Friends(const Call& call) {
  return Json(200, PeopleJson(store_.Friends(call.account)));
}

HttpAnswer SocialRoutes::FriendRequests(const Call& call) {
  return Json(200, PeopleJson(store_.FriendRequests(call.account)));
}

HttpAnswer SocialRoutes::NewJoins(const Call& call) {
  return Json(200, PeopleJson(store_.TakeNewJoins(call.account)));
}

// Checks the form of the room id only, not whether such a room is open. The friendship test runs
// last, so malformed input never reaches the store.
HttpAnswer SocialRoutes::Invite(const Call& call) {
  const auto to = IdMember(call.body, "to");
  const auto room = StringMember(call.body, "room_id");
  if (!call.body.is_object() || !to) {
    return Refuse(400, "an invitation names its recipient by id");
  }
  if (!room || !IsRoomId(*room)) {
    return Refuse(400, "a private room is named by 1 to 9 digits");
  }
  if (!store_.AreFriends(call.account, *to)) {
    return Refuse(403, "only friends can be invited");
  }
  return Json(201, {{"id", std::to_string(store_.AddInvitation(call.account, *to, *room))}});
}

HttpAnswer SocialRoutes::Invitations(const Call& call) {
  auto data = ordered_json::array();
  for (const auto& invitation : store_.OpenInvitations(call.account)) {
    data.push_back({{"id", std::to_string(invitation.id)},
                    {"from", PersonJson(invitation.from)},
                    {"room_id", invitation.roomId}});
  }
  return Json(200, {{"data", data}});
}

// Closes the invitation just as DeclineInvitation does; the difference is that this answer carries
// the room id to join. The account goes along with the id, and an empty result, like an unreadable
// id, gives 404.
HttpAnswer SocialRoutes::AcceptInvitation(const Call& call) {
  const auto id = ReadId(call.segment);
  const auto room = id ? store_.CloseInvitation(*id, call.account) : std::nullopt;
  return room ? Json(200, {{"room_id", *room}}) : Refuse(404, "no such invitation");
}

HttpAnswer SocialRoutes::DeclineInvitation(const Call& call) {
  const auto id = ReadId(call.segment);
  const auto room = id ? store_.CloseInvitation(*id, call.account) : std::nullopt;
  return room ? NoContent() : Refuse(404, "no such invitation");
}

HttpAnswer SocialRoutes::SendAppRequest(const Call& call) {
  const auto message = StringMember(call.body, "message");
  // The iterator is compared with body.end() below before it is read; a body that is not an object
  // gets end() at once.
  const auto to = call.body.is_object() ? call.body.find("to") : call.body.end();
  if (!call.body.is_object() || to == call.body.end() || !to->is_array() || to->empty() ||
      to->size() > kMaxRecipients) {
    return Refuse(400, "an app request goes to a list of 1 to 50 ids");
  }
  if (!message || message->size() > kMaxMessageBytes) {
    return Refuse(400, "an app request carries a message of at most 1000 bytes");
  }
  // Every recipient is checked before anything is stored: if the third of five is not a friend,
  // the request ends with 403 and none of the five gets it.
  std::vector<AccountId> recipients;
  for (const auto& entry : *to) {
    const auto id = entry.is_string() ? ReadId(entry.get<std::string>()) : std::nullopt;
    if (!id) {
      return Refuse(400, "an app request goes to a list of 1 to 50 ids");
    }
    if (!store_.AreFriends(call.account, *id)) {
      return Refuse(403, "app requests go to friends only");
    }
    recipients.push_back(*id);
  }
  return Json(201,
              {{"id", std::to_string(store_.AddAppRequest(call.account, recipients, *message))}});
}

HttpAnswer SocialRoutes::AppRequests(const Call& call) {
  auto data = ordered_json::array();
  for (const auto& request : store_.AppRequests(call.account)) {
    data.push_back({{"id", std::to_string(request.id)},
                    {"from", PersonJson(request.from)},
                    {"message", request.message}});
  }
  return Json(200, {{"data", data}});
}

HttpAnswer SocialRoutes::Share(const Call& call) {
  const auto link = StringMember(call.body, "link");
  if (!call.body.is_object() || !link || link->empty() || link->size() > kMaxLinkBytes) {
    return Refuse(400, "a share carries a link of 1 to 2048 bytes");
  }
  return Json(201, {{"id", std::to_string(store_.AddShare(call.account, *link, call.now))}});
}

HttpAnswer SocialRoutes::ReportScore(const Call& call) {
  const auto boardName = StringMember(call.body, "board");
  const auto board = boardName ? ReadBoard(*boardName) : std::nullopt;
  if (!call.body.is_object() || !board) {
    return Refuse(400, "a score goes to the board \"coins\" or \"hands\"");
  }
  const auto score = call.body.find("score");
  // The parser keeps non-negative whole numbers as unsigned, so 5 passes the first test and -1
  // fails both. 9223372036854775808 is one above the signed maximum: it fails the first test, and
  // read as signed it turns negative and fails the second. Fractions, even 5.0, are floats and
  // fail both. Without this check the conversion for the store could change the value.
  const bool fits = score != call.body.end() &&
                    ((score->is_number_unsigned() &&
                      score->get<std::uint64_t>() <=
                          static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) ||
                     (score->is_number_integer() && score->get<std::int64_t>() >= 0));
  if (!fits) {
    return Refuse(400, "a score is a whole number from 0 to 9223372036854775807");
  }
  store_.ReportScore(call.account, *board, score->get<std::int64_t>());
  return NoContent();
}

HttpAnswer SocialRoutes::Leaderboard(const Call& call) {
  const auto board = ReadBoard(call.segment);
  if (!board) {
    return Refuse(404, "no such leaderboard");
  }
  int limit = kDefaultLeaderboardRows;
  if (const auto asked = call.query.find("limit"); asked != call.query.end()) {
    const auto& text = asked->second;
    // The whole text has to be a number: "10x" stops early and is refused by the end pointer, an
    // empty value by the error code. "0" and "101" parse but fall outside the range. Without a
    // limit in the query the default of 10 rows stands.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    if (error != std::errc{} || end != text.data() + text.size() || limit < 1 ||
        limit > kMaxLeaderboardRows) {
      return Refuse(400, "a leaderboard shows 1 to 100 rows");
    }
  }
  auto data = ordered_json::array();
  for (const auto& row : store_.Leaderboard(*board, limit)) {
    data.push_back({{"rank", row.rank},
                    {"id", std::to_string(row.person.id)},
                    {"name", row.person.name},
                    {"score", row.score}});
  }
  return Json(200, {{"data", data}});
}

}  // namespace server
