// Paints the game's pictures from their sprite names, with no image files: the 52 card
// faces ("Heart13", "Ispade1", ...) and the back ("CardBack"), chips of every denomination
// ("Chip500", "ChipButton1000000"), seats, the felt, the outcome alerts ("Busted",
// "youWin", ...) and their marks, the timer ring, glow, arrow, progress bars, the logo,
// avatars ("Avatar0".."AvatarN"), buttons, popup frames, input fields, toggles, the rating
// stars ("GoldenStar", "EmptyStar"), the leaderboard's medals ("MedalGold", ...) and, through
// SocialPictures, the emotions, gifts and panel frames of the shared table.
// An unknown name gets a plain labelled tile. Pure painting: no window, no caching.
#pragma once

#include "render/Color.h"
#include "render/PixelCanvas.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render {

class FontBook;

class PicturePainter {
 public:
  explicit PicturePainter(FontBook& fonts) : fonts_(fonts) {}

  PixelCanvas Paint(std::string_view spriteName);
  // Whether the name is one the painter draws on purpose (not the labelled tile).
  static bool IsKnown(std::string_view spriteName);
  // Pictures whose fill amount sweeps clockwise from the top instead of from the left.
  static bool FillsRadially(std::string_view spriteName);
  // The pictures a table is sure to show sooner or later (every card face and the back,
  // every chip and chip button, the outcome banners), worth painting before they are needed.
  static std::vector<std::string> TablePictures();
  // The colour of a chip of this face value (one distinct colour per denomination).
  static Color ChipColor(int value);

  static constexpr int kCardWidth = 140;   // pixels of a card picture
  static constexpr int kCardHeight = 200;  // pixels of a card picture

 private:
  // The pictures drawn by a painter of their own, by name.
  static const std::map<std::string_view, PixelCanvas (*)(PicturePainter&)> kOneWordPictures;

  PixelCanvas CardFace(int suit, int rank);
  PixelCanvas CardBack();
  PixelCanvas Chip(int value);
  PixelCanvas Seat();
  PixelCanvas Felt();
  PixelCanvas TableMarkings();  // the felt with the table's printed lines and rules
  PixelCanvas AlertBanner();
  PixelCanvas TimerRing();
  PixelCanvas Glow();
  PixelCanvas Arrow();
  PixelCanvas Avatar(int index);
  PixelCanvas ButtonFrame();
  PixelCanvas PopupFrame();
  PixelCanvas InputFrame();
  PixelCanvas Toggle(bool on);
  PixelCanvas Outcome(const char* text, Color colour);  // the outcome alerts over a hand
  PixelCanvas Cross();
  PixelCanvas EqualsMark();
  PixelCanvas CoinPile();
  PixelCanvas Bar(Color colour);
  PixelCanvas Logo();
  PixelCanvas Tick();
  PixelCanvas HoverGlow();
  PixelCanvas Star(bool golden);
  PixelCanvas Medal(Color colour);
  PixelCanvas Tile(std::string_view label);

  FontBook& fonts_;
};

}  // namespace render
