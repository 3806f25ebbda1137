#include "server/RoomMessages.h"

#include <nlohmann/json.hpp>

namespace server {
namespace {

using Json = nlohmann::ordered_json;

SharedText Write(const Json& message) {
  // Texts from phones were checked as UTF-8 where they entered; should one slip through,
  // it is replaced rather than thrown over.
  return std::make_shared<const std::string>(
      message.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace

SharedText RoomEntry(int room, double timeScale, std::string_view resumeToken) {
  return Write(Json{{"Kind", "RoomEntry"},
                    {"RoomID", room},
                    {"TimeScale", timeScale},
                    {"ResumeToken", resumeToken}});
}

SharedText RoomClosed(std::string_view reason) {
  return Write(Json{{"Kind", "RoomClosed"}, {"Reason", reason}});
}

SharedText Moved(std::string_view url) { return Write(Json{{"Kind", "Moved"}, {"Url", url}}); }

SharedText Error(std::string_view reason) {
  return Write(Json{{"Kind", "Error"}, {"Reason", reason}});
}

}  // namespace server
