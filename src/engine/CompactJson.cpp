#include "engine/CompactJson.h"

namespace engine {

std::string ToCompactJson(const nlohmann::ordered_json& value) {
  constexpr int kNoIndent = -1;
  constexpr bool kEnsureAscii = false;  // keep UTF-8 text readable as it is
  return value.dump(kNoIndent, ' ', kEnsureAscii, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace engine
