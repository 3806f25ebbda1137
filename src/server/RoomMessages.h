// The server's own messages to a phone, besides the records of the table's host: entering a
// room, being sent on to another process, a refusal, the room closing. Compact JSON with the
// kind of message first ("Kind"); each function returns one text ready to send, shared by
// every receiver.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace server {

using SharedText = std::shared_ptr<const std::string>;

SharedText RoomEntry(int room, double timeScale, std::string_view resumeToken);
SharedText RoomClosed(std::string_view reason);
SharedText Moved(std::string_view url);
SharedText Error(std::string_view reason);

}  // namespace server
