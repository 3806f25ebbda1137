/*
 * Keeps the rooms of several server processes findable through one Redis connection. Start
 * connects, publishes this process's presence key and starts a thread that renews it; until then
 * lookups find nothing, publishing does nothing and room numbers come from a local counter. After
 * that, each operation becomes one or more Redis commands sent through Command, which lets one
 * through at a time. A failed command gives an empty or error reply, which callers read as
 * "nothing known". The destructor stops the thread before it withdraws the presence key and closes
 * the connection.
 */
#include "server/RedisRoomDirectory.h"

#include <hiredis/hiredis.h>

#include <vector>

#include "engine/Log.h"

namespace server {
namespace {

// Has to equal Room::kPlaces, since it decides when a room counts as full; a larger value would
// keep offering full rooms.
constexpr int kRoomPlaces = 5;

// Takes the private room unless a live process holds it; answers the holder's address.
constexpr std::string_view kClaimScript = R"(
local owner = redis.call('GET', KEYS[1])
if owner and owner ~= ARGV[1] and redis.call('EXISTS', 'bj:process:' .. owner) == 1 then
  return owner
end
redis.call('SET', KEYS[1], ARGV[1])
return ARGV[1])";

// Deletes the private room only while this process holds it.
constexpr std::string_view kReleaseScript = R"(
if redis.call('GET', KEYS[1]) == ARGV[1] then redis.call('DEL', KEYS[1]) end
return 0)";

std::string FreeKey(int level) { return "bj:free:" + std::to_string(level); }

}  // namespace

// Owns one hiredis reply and frees it at the end of its scope. It is empty when no command was
// sent or the connection failed, so Ok must be checked before the reply is read.
struct RedisRoomDirectory::Reply {
  std::unique_ptr<redisReply, void (*)(void*)> reply{nullptr, freeReplyObject};
  bool Ok() const { return reply && reply->type != REDIS_REPLY_ERROR; }
  std::optional<std::string> Text() const {
    if (!reply || (reply->type != REDIS_REPLY_STRING && reply->type != REDIS_REPLY_STATUS)) {
      return std::nullopt;
    }
    return std::string(reply->str, reply->len);
  }
};

RedisRoomDirectory::RedisRoomDirectory(std::string host, int port,
                                       std::chrono::milliseconds presence)
    : host_(std::move(host)), port_(port), presence_(presence) {}

RedisRoomDirectory::~RedisRoomDirectory() {
  {
    // Setting the flag under the mutex keeps the heartbeat from missing the signal between testing
    // the flag and going to sleep.
    const std::lock_guard lock(stopMutex_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  if (heartbeat_.joinable()) {
    // Joined before the key is deleted, or a late renewal could set it again after the DEL.
    heartbeat_.join();
  }
  if (context_ != nullptr) {
    // Leaving on purpose: nobody is sent here any more.
    Command({"DEL", "bj:process:" + self_});
    redisFree(context_);
  }
}

std::optional<std::string> RedisRoomDirectory::Start(std::string selfUrl) {
  // Two seconds, used both for connecting and later for each command.
  const timeval timeout{2, 0};
  auto* context = redisConnectWithTimeout(host_.c_str(), port_, timeout);
  if (context == nullptr || context->err != 0) {
    std::string why = context != nullptr ? context->errstr : "out of memory";
    if (context != nullptr) {
      redisFree(context);
    }
    return "cannot reach Redis at " + host_ + ":" + std::to_string(port_) + ": " + why;
  }
  redisSetTimeout(context, timeout);
  {
    const std::lock_guard lock(mutex_);
    self_ = std::move(selfUrl);
    context_ = context;
  }
  // The release store pairs with the acquire load in Started, so a thread that sees true also sees
  // self_ and context_ set.
  started_.store(true, std::memory_order_release);
  RenewPresence();
  heartbeat_ = std::thread([this] {
    std::unique_lock lock(stopMutex_);
    // A timeout gives false and renews; a stop gives true and ends the loop. With a presence of 30
    // s it renews every 10 s, so after one failed renewal 10 s are still left when the next is
    // due.
    while (!stopSignal_.wait_for(lock, presence_ / 3, [this] { return stopping_; })) {
      // Unlocked while talking to Redis, so that the destructor can set the flag without waiting
      // for the network.
      lock.unlock();
      RenewPresence();
      lock.lock();
    }
  });
  return std::nullopt;
}

RedisRoomDirectory::Reply RedisRoomDirectory::Command(
    std::initializer_list<std::string_view> words) {
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (const auto word : words) {
    // Words go out as pointer and length, so spaces or quotes in an id or address need no
    // escaping.
    argv.push_back(word.data());
    lengths.push_back(word.size());
  }
  const std::lock_guard lock(mutex_);
  Reply reply;
  if (context_ == nullptr) {
    return reply;  // not started: this process keeps to itself
  }
  reply.reply.reset(static_cast<redisReply*>(
      redisCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data())));
  if (!reply.reply) {
    engine::Log().error("Redis: {}; reconnecting", context_->errstr);
    // After an error hiredis cannot use the context until it is reconnected. The failed command is
    // not sent again.
    redisReconnect(context_);
  } else if (reply.reply->type == REDIS_REPLY_ERROR) {
    engine::Log().error("Redis refused a command: {}",
                        std::string_view(reply.reply->str, reply.reply->len));
  }
  return reply;
}

void RedisRoomDirectory::RenewPresence() {
  // Value and expiry go in one command, so the key never exists without a time limit.
  Command({"SET", "bj:process:" + self_, "1", "PX", std::to_string(presence_.count())});
}

bool RedisRoomDirectory::Alive(const std::string& url) {
  const auto reply = Command({"EXISTS", "bj:process:" + url});
  return reply.Ok() && reply.reply->type == REDIS_REPLY_INTEGER && reply.reply->integer == 1;
}

int RedisRoomDirectory::NextRoomNumber() {
  if (!Started()) {
    return ++unsharedNumber_;
  }
  // INCR is atomic across processes and counts a missing key as 0, so the first number is 1.
  const auto reply = Command({"INCR", "bj:next-room"});
  if (!reply.Ok() || reply.reply->type != REDIS_REPLY_INTEGER) {
    return 0;
  }
  return static_cast<int>(reply.reply->integer);
}

std::optional<std::string> RedisRoomDirectory::ElsewhereWithFreePlace(int level) {
  if (!Started()) {
    return std::nullopt;
  }
  const auto key = FreeKey(level);
  const auto reply = Command({"HGETALL", key});
  if (!reply.Ok() || reply.reply->type != REDIS_REPLY_ARRAY) {
    return std::nullopt;
  }
  // HGETALL answers a flat list of room, url, room, url, hence the steps of two.
  for (std::size_t i = 0; i + 1 < reply.reply->elements; i += 2) {
    const std::string room(reply.reply->element[i]->str, reply.reply->element[i]->len);
    std::string url(reply.reply->element[i + 1]->str, reply.reply->element[i + 1]->len);
    if (url == self_) {
      continue;
    }
    if (Alive(url)) {
      return url;
    }
    // A process that died keeps no rooms.
    Command({"HDEL", key, room});
  }
  return std::nullopt;
}

std::optional<std::string> RedisRoomDirectory::ClaimPrivate(std::string_view id) {
  if (!Started()) {
    return std::nullopt;
  }
  // The "1" is the count of keys: the next word becomes KEYS[1] and self_ becomes ARGV[1].
  const auto reply = Command({"EVAL", kClaimScript, "1", "bj:private:" + std::string(id), self_});
  auto owner = reply.Text();
  // No answer from Redis is treated like a successful claim: the caller opens the room here.
  if (!owner || *owner == self_) {
    return std::nullopt;
  }
  return owner;
}

void RedisRoomDirectory::PublishPublic(int number, int level, int players) {
  if (!Started()) {
    return;
  }
  if (players < kRoomPlaces) {
    Command({"HSET", FreeKey(level), std::to_string(number), self_});
  } else {
    Command({"HDEL", FreeKey(level), std::to_string(number)});
  }
}

void RedisRoomDirectory::RemovePublic(int number, int level) {
  if (!Started()) {
    return;
  }
  Command({"HDEL", FreeKey(level), std::to_string(number)});
}

void RedisRoomDirectory::RemovePrivate(std::string_view id) {
  if (!Started()) {
    return;
  }
  Command({"EVAL", kReleaseScript, "1", "bj:private:" + std::string(id), self_});
}

}  // namespace server
