// What a profile picture must be before it is stored: a PNG or JPEG by its own bytes, of the
// type the request sends it as, with the dimensions its header declares from 1 to kMaxSide on
// each side. Only the header is read; the picture is never decoded here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace accounts {

class PictureCheck {
 public:
  static constexpr int kMaxSide = 512;  // pixels

  // Why the picture may not be stored, or nothing when it may.
  static std::optional<std::string> Refusal(std::string_view bytes, std::string_view claimedType);
};

}  // namespace accounts
