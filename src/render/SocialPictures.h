// Paints the pictures of the table's social features, with no image files: the frames of
// every emotion ("Emotion<page>_<emotion>_<frame>": faces on pages 1 and 2, symbols on
// page 3, each moving over its frames), the gifts ("Gift0".."Gift4"), the information
// panel's frame and bet badge, the emotion button's slot, the gift highlight and the chat's
// new-line mark. Pure painting, called by the picture painter.
#pragma once

#include "render/PixelCanvas.h"

#include <optional>
#include <string_view>

namespace render {

class FontBook;

class SocialPictures {
 public:
  static constexpr int kPages = 3;
  static constexpr int kEmotionsPerPage = 4;
  static constexpr int kFrames = 8;
  static constexpr int kGifts = 5;

  explicit SocialPictures(FontBook& fonts) : fonts_(fonts) {}

  static bool IsKnown(std::string_view name);
  // The picture of that name, or none when the name is not one of these.
  std::optional<PixelCanvas> Paint(std::string_view name);

 private:
  PixelCanvas Emotion(int page, int emotion, int frame);
  PixelCanvas Gift(int index);

  FontBook& fonts_;
};

}  // namespace render
