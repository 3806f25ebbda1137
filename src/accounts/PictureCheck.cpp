/*
 * Tests format, claimed type and dimensions in that order and returns the first reason to refuse.
 */
#include "accounts/PictureCheck.h"

#include "engine/PictureSprite.h"

namespace accounts {

std::optional<std::string> PictureCheck::Refusal(std::string_view bytes,
                                                 std::string_view claimedType) {
  const auto size = engine::ReadImageSize(bytes);
  if (!size) {
    return "the picture is not a PNG or JPEG";
  }
  // Whatever lacks the PNG signature counts as JPEG, which relies on ReadImageSize accepting only
  // those two formats.
  const bool png = bytes.starts_with("\x89PNG");
  if (claimedType != (png ? "image/png" : "image/jpeg")) {
    return "the picture is not of the type it is sent as";
  }
  if (size->width > kMaxSide || size->height > kMaxSide) {
    return "the picture must be at most 512x512 pixels";
  }
  return std::nullopt;
}

}  // namespace accounts
