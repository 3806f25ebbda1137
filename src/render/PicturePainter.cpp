/*
 * Turns a sprite name into a newly painted canvas. Paint first resolves aliases, then tries the
 * name as an outcome banner, card, chip, avatar, one-word picture, toggle, star, medal and social
 * picture, and falls back to a labelled tile. The file-local helpers parse names and hold the
 * lookup tables; the member painters compose shapes on a PixelCanvas from back to front, so the
 * order of their calls decides what stays visible. IsKnown repeats the same choice without
 * painting, so a new name has to be added to both paths. The font book is the one thing the
 * painters share, and nothing painted is kept between calls.
 */
#include "render/PicturePainter.h"

#include "render/FontBook.h"
#include "render/SocialPictures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace render {
namespace {

// Suits in the order of their sprite names; hearts and diamonds are red.
constexpr std::array<std::string_view, 4> kSuitNames{"Ispade", "Claver", "Diamond", "Heart"};
// Parallel to kSuitNames: ParseCard's suit index picks the glyph here, so the two arrays must keep
// the same order. CardFace also relies on the red suits being the last two.
constexpr std::array<const char*, 4> kSuitGlyphs{"\u2660", "\u2663", "\u2666", "\u2665"};
// Indexed by rank minus one: rank 1 is "A" and rank 13 is "K".
constexpr std::array<const char*, 13> kRankLabels{"A", "2", "3",  "4", "5", "6", "7",
                                                  "8", "9", "10", "J", "Q", "K"};
constexpr Color kCardWhite = Color::Hex(0xFFFFFF);
constexpr Color kCardRed = Color::Hex(0xC8102E);
constexpr Color kCardBlack = Color::Hex(0x1A1A1A);
constexpr Color kGold = Color::Hex(0xD4AF37);
constexpr Color kChipStripe = Color::Hex(0xEDE6D6);

// The number after `prefix` in `name`, if the name is exactly prefix + digits.
std::optional<int> NumberAfter(std::string_view name, std::string_view prefix) {
  // A bare prefix has no number, so "Chip" alone is refused here.
  if (!name.starts_with(prefix) || name.size() == prefix.size()) {
    return std::nullopt;
  }
  const std::string_view digits = name.substr(prefix.size());
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars reads a leading minus and stops at the first character that is no digit, so the
  // sign and the end are checked as well as the error. "Heart1x" stops early and a number too
  // large for an int sets the error; both give no value.
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// A parsed card: suit is an index into kSuitNames and kSuitGlyphs, rank runs from 1 to 13.
// CardFace indexes its tables with both and does not check them, so ParseCard must let no other
// values through.
struct CardName {
  int suit;
  int rank;
};

// Tries each suit name as a prefix: "Heart13" matches at index 3 and gives suit 3, rank 13. A rank
// outside 1 to 13, as in "Heart0", is no card, and the name goes on to Paint's later choices.
std::optional<CardName> ParseCard(std::string_view name) {
  for (std::size_t suit = 0; suit < kSuitNames.size(); ++suit) {
    if (const std::optional<int> rank = NumberAfter(name, kSuitNames[suit]);
        rank && *rank >= 1 && *rank <= 13) {
      return CardName{static_cast<int>(suit), *rank};
    }
  }
  return std::nullopt;
}

// The outcome alerts over a hand: a banner with the outcome in its own colour.
struct OutcomeBanner {
  std::string_view name;
  const char* text;
  std::uint32_t colour;
};
constexpr std::array<OutcomeBanner, 6> kOutcomeBanners{{
    {"Busted", "BUST", 0xD03030},
    {"Push", "PUSH", 0x6F8FAF},
    {"BlackJack", "BLACKJACK", 0xD4AF37},
    {"FiveDragons", "FIVE CARDS", 0x9B5BD0},
    {"youWin", "YOU WIN", 0x2EB84F},
    {"youLost", "YOU LOSE", 0xA02828},
}};

// The match is exact, case included. The pointer leads into the constant table, so it stays valid
// for the whole run; null means the name is no outcome.
const OutcomeBanner* FindOutcomeBanner(std::string_view name) {
  for (const OutcomeBanner& banner : kOutcomeBanners) {
    if (banner.name == name) {
      return &banner;
    }
  }
  return nullptr;
}

// Scene names that are another name's picture.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> kSamePictures{{
    {"TurnRing", "TimerRing"},
    {"TurnGlow", "Glow"},
    {"ArrowPicture", "Arrow"},
}};

// The leaderboard's medals by rank, the last one for every rank after the third.
constexpr std::array<std::pair<std::string_view, std::uint32_t>, 4> kMedals{{
    {"MedalGold", 0xD4AF37},
    {"MedalSilver", 0xC0C6CC},
    {"MedalBronze", 0xCD7F32},
    {"MedalOther", 0x5A7A9A},
}};

std::optional<Color> MedalColour(std::string_view name) {
  for (const auto& [medal, colour] : kMedals) {
    if (medal == name) {
      return Color::Hex(colour);
    }
  }
  return std::nullopt;
}

// Resolves one step only, so an alias must point straight at a painted name and not at another
// alias. A name with no alias comes back as the caller's own view, which must outlive the result.
std::string_view PictureNameOf(std::string_view name) {
  for (const auto& [alias, picture] : kSamePictures) {
    if (alias == name) {
      return picture;
    }
  }
  return name;
}

// "ChipButton500" and "Chip500" both give 500, so a button and a chip of one value get the same
// picture. "Button500" left after "Chip" is not a number, so the second test cannot misread a
// button's name.
std::optional<int> ParseChip(std::string_view name) {
  if (std::optional<int> value = NumberAfter(name, "ChipButton")) {
    return value;
  }
  return NumberAfter(name, "Chip");
}

// Shortens only exact multiples, so that no digits are lost: 1000000 becomes "1M", 5000 becomes
// "5K", but 1500 stays "1500". Millions are tested first, otherwise 1000000 would come out as
// "1000K".
std::string ChipLabel(int value) {
  if (value >= 1000000 && value % 1000000 == 0) {
    return std::to_string(value / 1000000) + "M";
  }
  if (value >= 1000 && value % 1000 == 0) {
    return std::to_string(value / 1000) + "K";
  }
  return std::to_string(value);
}

// Weighted brightness with green counting most; white reaches 2550. The 1000 chip, 0xF0B020, gives
// 240*3 + 176*6 + 32 = 1808 and so takes a dark label, while the 10 chip, 0x6F8FAF, gives 1366 and
// takes a white one.
bool IsBright(Color color) { return color.r * 3 + color.g * 6 + color.b > 1600; }

// A rounded panel: a frame `border` pixels wide around a vertical gradient, whose corners
// have their own radius so the frame looks even.
struct FramedPanel {
  float left = 0.0f;
  float top = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float radius = 0.0f;
  float border = 0.0f;
  float innerRadius = 0.0f;
};

// The frame is a full rounded rectangle and the gradient is laid over it, inset by the border on
// each side. The gradient must come second, and one with an alpha below 255 lets some of the frame
// colour through.
void FillFramedPanel(PixelCanvas& canvas, const FramedPanel& panel, Color frame, Color top,
                     Color bottom) {
  canvas.FillRoundedRect(panel.left, panel.top, panel.width, panel.height, panel.radius, frame);
  canvas.FillRoundedGradient(panel.left + panel.border, panel.top + panel.border,
                             panel.width - 2.0f * panel.border, panel.height - 2.0f * panel.border,
                             panel.innerRadius, top, bottom);
}

}  // namespace

// Must accept what Paint draws on purpose: kFixed holds the names of kOneWordPictures plus the two
// toggles and the two stars. A name added to that map alone would be painted and still be reported
// as unknown.
bool PicturePainter::IsKnown(std::string_view spriteName) {
  static constexpr std::array<std::string_view, 26> kFixed{
      "CardBack",      "Seat",        "Felt",
      "AlertBanner",   "TimerRing",   "Glow",
      "Arrow",         "ButtonFrame", "PopupFrame",
      "InputFrame",    "ToggleOn",    "ToggleOff",
      "BustCross",     "PushMark",    "WinCoins",
      "BetTimerBar",   "Logo",        "IntroBackground",
      "ProgressBg",    "ProgressImg", "DefaultProfilePicture",
      "TableMarkings", "Tick",        "GoldenStar",
      "EmptyStar",     "HoverGlow"};
  const std::string_view name = PictureNameOf(spriteName);
  if (FindOutcomeBanner(name) != nullptr || MedalColour(name)) {
    return true;
  }
  for (std::string_view fixed : kFixed) {
    if (name == fixed) {
      return true;
    }
  }
  return ParseCard(name).has_value() || ParseChip(name).has_value() ||
         NumberAfter(name, "Avatar").has_value() || SocialPictures::IsKnown(name);
}

// A substring test on the name as given, with no alias lookup: "TurnRing" passes by its own
// "Ring", just as "TimerRing" does.
bool PicturePainter::FillsRadially(std::string_view name) {
  return name.find("Ring") != std::string_view::npos ||
         name.find("Timer") != std::string_view::npos;
}

// Builds 77 names: the back, 52 faces, 9 chips with their 9 buttons, and 6 banners. PictureBook
// keeps this list for painting ahead.
std::vector<std::string> PicturePainter::TablePictures() {
  // Each of these values has its own case in ChipColor; a value added here alone would be painted
  // in the default grey.
  static constexpr std::array<int, 9> kChipValues{10,   50,    100,    500,    1000,
                                                  5000, 10000, 100000, 1000000};
  std::vector<std::string> names{"CardBack"};
  for (const std::string_view suit : kSuitNames) {
    for (int rank = 1; rank <= 13; ++rank) {
      names.push_back(std::string(suit) + std::to_string(rank));
    }
  }
  for (const int value : kChipValues) {
    names.push_back("Chip" + std::to_string(value));
    names.push_back("ChipButton" + std::to_string(value));
  }
  for (const OutcomeBanner& banner : kOutcomeBanners) {
    names.emplace_back(banner.name);
  }
  return names;
}

Color PicturePainter::ChipColor(int value) {
  switch (value) {
    case 10:
      return Color::Hex(0x6F8FAF);
    case 50:
      return Color::Hex(0xD03030);
    case 100:
      return Color::Hex(0x2E9E48);
    case 500:
      return Color::Hex(0x7A3EB1);
    case 1000:
      return Color::Hex(0xF0B020);
    case 5000:
      return Color::Hex(0xE06A1A);
    case 10000:
      return Color::Hex(0x2F6FD0);
    case 100000:
      return Color::Hex(0x202020);
    case 1000000:
      return Color::Hex(0xE0509A);
    // Any other number is still a valid chip name, so "Chip25" gets this grey with its own label.
    default:
      return Color::Hex(0x8A8A8A);
  }
}

// Captureless lambdas convert to plain function pointers, and as part of a member's initialiser
// they may call the private painters. The map is filled during static initialisation, so Paint
// must not be called from another file's static initialiser. Some names share a painter:
// IntroBackground is the felt, and DefaultProfilePicture is avatar 0.
const std::map<std::string_view, PixelCanvas (*)(PicturePainter&)>
    PicturePainter::kOneWordPictures = {
        {"CardBack", [](PicturePainter& p) { return p.CardBack(); }},
        {"Seat", [](PicturePainter& p) { return p.Seat(); }},
        {"Felt", [](PicturePainter& p) { return p.Felt(); }},
        {"TableMarkings", [](PicturePainter& p) { return p.TableMarkings(); }},
        {"AlertBanner", [](PicturePainter& p) { return p.AlertBanner(); }},
        {"TimerRing", [](PicturePainter& p) { return p.TimerRing(); }},
        {"Glow", [](PicturePainter& p) { return p.Glow(); }},
        {"Arrow", [](PicturePainter& p) { return p.Arrow(); }},
        {"ButtonFrame", [](PicturePainter& p) { return p.ButtonFrame(); }},
        {"PopupFrame", [](PicturePainter& p) { return p.PopupFrame(); }},
        {"InputFrame", [](PicturePainter& p) { return p.InputFrame(); }},
        {"BustCross", [](PicturePainter& p) { return p.Cross(); }},
        {"PushMark", [](PicturePainter& p) { return p.EqualsMark(); }},
        {"WinCoins", [](PicturePainter& p) { return p.CoinPile(); }},
        {"BetTimerBar", [](PicturePainter& p) { return p.Bar(Color::Hex(0x3CD070)); }},
        {"ProgressImg", [](PicturePainter& p) { return p.Bar(Color::Hex(0x3CD070)); }},
        {"ProgressBg", [](PicturePainter& p) { return p.Bar(Color::Hex(0x202830)); }},
        {"Logo", [](PicturePainter& p) { return p.Logo(); }},
        {"IntroBackground", [](PicturePainter& p) { return p.Felt(); }},
        {"DefaultProfilePicture", [](PicturePainter& p) { return p.Avatar(0); }},
        {"Tick", [](PicturePainter& p) { return p.Tick(); }},
        {"HoverGlow", [](PicturePainter& p) { return p.HoverGlow(); }},
};

// Every branch returns a canvas of its own, so the caller gets a picture for whatever name it
// passes. Social pictures are asked only after all the names handled here, so a name matched above
// never reaches them.
PixelCanvas PicturePainter::Paint(std::string_view spriteName) {
  const std::string_view name = PictureNameOf(spriteName);
  if (const OutcomeBanner* banner = FindOutcomeBanner(name); banner != nullptr) {
    return Outcome(banner->text, Color::Hex(banner->colour));
  }
  if (const std::optional<CardName> card = ParseCard(name)) {
    return CardFace(card->suit, card->rank);
  }
  if (const std::optional<int> chip = ParseChip(name)) {
    return Chip(*chip);
  }
  if (const std::optional<int> avatar = NumberAfter(name, "Avatar")) {
    return Avatar(*avatar);
  }
  if (const auto painter = kOneWordPictures.find(name); painter != kOneWordPictures.end()) {
    return painter->second(*this);
  }
  if (name == "ToggleOn" || name == "ToggleOff") {
    return Toggle(name == "ToggleOn");
  }
  if (name == "GoldenStar" || name == "EmptyStar") {
    return Star(name == "GoldenStar");
  }
  if (const std::optional<Color> medal = MedalColour(name)) {
    return Medal(*medal);
  }
  if (std::optional<PixelCanvas> social = SocialPictures(fonts_).Paint(name)) {
    // `*social` is not itself a local variable, so a plain return would ask for a copy; the move
    // hands the canvas over.
    return std::move(*social);
  }
  return Tile(name);
}

PixelCanvas PicturePainter::CardFace(int suit, int rank) {
  PixelCanvas card(kCardWidth, kCardHeight);
  const float w = kCardWidth;
  const float h = kCardHeight;
  // A grey shape under a white one inset by 2 pixels leaves a thin outline, which keeps the card's
  // edge visible against other white cards.
  card.FillRoundedRect(0, 0, w, h, 12, Color::Hex(0xB8B8B8));
  card.FillRoundedRect(2, 2, w - 4, h - 4, 11, kCardWhite);
  // Suits 2 and 3 are Diamond and Heart in kSuitNames.
  const Color ink = suit >= 2 ? kCardRed : kCardBlack;
  const char* label = kRankLabels[static_cast<std::size_t>(rank - 1)];
  const char* glyph = kSuitGlyphs[static_cast<std::size_t>(suit)];
  // Large corner indices: in a fan only the left half of a card shows, and the index must
  // read at a glance at the table's size.
  for (const Point corner : {Point{30, 30}, Point{w - 30, h - 68}}) {
    card.DrawText(fonts_, label, corner, 42, true, ink);
    card.DrawText(fonts_, glyph, {corner.x, corner.y + 40}, 32, false, ink);
  }
  if (rank > 10) {
    // Picture cards: a framed panel with the letter large, clear of the corner indices.
    card.FillRoundedRect(44, 56, w - 88, h - 112, 8, ink);
    card.FillRoundedRect(47, 59, w - 94, h - 118, 6, Color::Hex(0xF3E3B5));
    card.DrawText(fonts_, label, {w / 2, h / 2 - 12}, 40, true, ink);
    card.DrawText(fonts_, glyph, {w / 2, h / 2 + 20}, 24, false, ink);
  } else {
    // One glyph stands for the whole rank, larger for the ace; only the corner indices tell a 2
    // from a 10.
    card.DrawText(fonts_, glyph, {w / 2, h / 2}, rank == 1 ? 96 : 72, false, ink);
  }
  return card;
}

PixelCanvas PicturePainter::CardBack() {
  PixelCanvas card(kCardWidth, kCardHeight);
  const float w = kCardWidth;
  const float h = kCardHeight;
  card.FillRoundedRect(0, 0, w, h, 12, Color::Hex(0xB8B8B8));
  card.FillRoundedRect(2, 2, w - 4, h - 4, 11, kCardWhite);
  card.FillRoundedRect(10, 10, w - 20, h - 20, 8, Color::Hex(0x9B1B30));
  // A lattice of small diamonds over the red field.
  for (int row = 22; row < kCardHeight - 14; row += 20) {
    for (int column = 22; column < kCardWidth - 14; column += 16) {
      const auto x = static_cast<float>(column);
      const auto y = static_cast<float>(row);
      card.FillPolygon({{x, y - 6}, {x + 5, y}, {x, y + 6}, {x - 5, y}}, Color::Hex(0xC4475B));
    }
  }
  // A square of 52 with radius 26 is a disc. It comes after the lattice to cover the diamonds in
  // the middle, and the spade in the field's red looks cut out of it.
  card.FillRoundedRect(w / 2 - 26, h / 2 - 26, 52, 52, 26, kGold);
  card.DrawText(fonts_, "\u2660", {w / 2, h / 2}, 36, false, Color::Hex(0x9B1B30));
  return card;
}

// Paints concentric layers from the largest to the smallest, so each one leaves only a rim of the
// one below. The label comes last and takes its ink from the chip colour's brightness.
PixelCanvas PicturePainter::Chip(int value) {
  constexpr float kSize = 128;
  const Point centre{kSize / 2, kSize / 2};
  const Color color = ChipColor(value);
  PixelCanvas chip(static_cast<int>(kSize), static_cast<int>(kSize));
  chip.FillCircle(centre, 63, color.Darker(0.35f));
  chip.FillCircle(centre, 60, color);
  for (int stripe = 0; stripe < 8; ++stripe) {
    // Eight stripes start 45 degrees apart and span 18, leaving gaps of 27. The last runs from 315
    // to 333 degrees, so none crosses twelve o'clock.
    const float from = static_cast<float>(stripe) * 45.0f;
    chip.FillRingSector(centre, 60, 46, from, from + 18.0f, kChipStripe);
  }
  chip.FillRing(centre, 44, 41, kChipStripe);
  chip.FillCircle(centre, 40, color.Lighter(0.12f));
  const std::string label = ChipLabel(value);
  // Longer labels get smaller type to fit the face of radius 40: "10" and "5K" use 34, "100" and
  // "10K" use 30, "100K" uses 24.
  const int size = label.size() <= 2 ? 34 : (label.size() == 3 ? 30 : 24);
  chip.DrawText(fonts_, label.c_str(), centre, size, true,
                IsBright(color) ? kCardBlack : kCardWhite);
  return chip;
}

PixelCanvas PicturePainter::Seat() {
  PixelCanvas seat(160, 160);
  const Point centre{80, 80};
  seat.FillCircle(centre, 76, Color::Hex(0x000000, 80));
  seat.FillRing(centre, 76, 70, kGold);
  // The head ends at y 80 and the shoulders start at 86, so the two translucent shapes do not
  // overlap and blend into a brighter patch.
  seat.FillCircle({80, 62}, 18, kGold.WithAlpha(200));
  seat.FillRoundedRect(48, 86, 64, 34, 16, kGold.WithAlpha(200));
  return seat;
}

PixelCanvas PicturePainter::Felt() {
  constexpr int kWidth = 800;
  constexpr int kHeight = 480;
  PixelCanvas felt(kWidth, kHeight);
  // Darker towards the rim, as lamp light falls on a table.
  felt.FillRadialGradient({400, 200}, 560, Color::Hex(0x1F7A3A), Color::Hex(0x0B4020));
  return felt;
}

PixelCanvas PicturePainter::TableMarkings() {
  // The felt itself under the lines, so that the picture is opaque and is copied, not
  // blended, over the whole table every frame.
  PixelCanvas markings = Felt();
  // The arcs belong to circles centred far above the picture, where 180 degrees points straight
  // down. The outer one is lowest at y = 900 - 520 = 380, and both run off the left and right
  // edges, where the canvas clips them.
  markings.FillRingSector({400, -520}, 900, 896, 150, 210, kGold.WithAlpha(150));
  markings.FillRingSector({400, -520}, 860, 858, 152, 208, kGold.WithAlpha(110));
  markings.DrawText(fonts_, "BLACKJACK PAYS 3 TO 2", {400, 214}, 22, true, kGold.WithAlpha(170));
  markings.DrawText(fonts_, "Dealer stands on all 17s", {400, 244}, 16, false,
                    Color::Hex(0xFFFFFF, 120));
  return markings;
}

PixelCanvas PicturePainter::AlertBanner() {
  PixelCanvas banner(600, 80);
  FillFramedPanel(banner, {0, 0, 600, 80, 18, 3, 16}, kGold, Color::Hex(0x303040, 235),
                  Color::Hex(0x0A0A12, 235));
  return banner;
}

PixelCanvas PicturePainter::TimerRing() {
  PixelCanvas ring(128, 128);
  ring.FillRing({64, 64}, 62, 50, Color::Hex(0x3CD070));
  // Narrower by 2 pixels on both sides, so the darker green stays as an edge around the bright
  // band.
  ring.FillRing({64, 64}, 60, 52, Color::Hex(0x5BE88A));
  return ring;
}

PixelCanvas PicturePainter::Glow() {
  PixelCanvas glow(128, 128);
  // Stacks 19 faint discs with radii from 63 down to 9. A pixel near the rim lies under one of
  // them and the centre under all, so the alpha builds up to roughly three quarters in the middle.
  for (int radius = 63; radius > 8; radius -= 3) {
    glow.FillCircle({64, 64}, static_cast<float>(radius), Color::Hex(0xFFE680, 18));
  }
  return glow;
}

PixelCanvas PicturePainter::Arrow() {
  PixelCanvas arrow(96, 96);
  const std::vector<Point> shape{{34, 6},  {62, 6},  {62, 48}, {86, 48},
                                 {48, 90}, {10, 48}, {34, 48}};
  arrow.FillPolygon(shape, kGold.Darker(0.3f));
  std::vector<Point> inner;
  inner.reserve(shape.size());
  for (const Point p : shape) {
    // Shrinks the outline to 85 percent around (48, 50), which leaves the darker shape as a
    // border. The tip at (48, 90) moves to (48, 84).
    inner.push_back({48 + (p.x - 48) * 0.85f, 50 + (p.y - 50) * 0.85f});
  }
  arrow.FillPolygon(inner, kGold);
  return arrow;
}

PixelCanvas PicturePainter::Avatar(int index) {
  static constexpr std::array<std::uint32_t, 8> kBackgrounds{
      0x3B6FB6, 0xB63B5A, 0x3BA67A, 0xB6873B, 0x6E3BB6, 0x3BA6B6, 0x8AB63B, 0xB65A3B};
  static constexpr std::array<std::uint32_t, 4> kSkins{0xF1C9A5, 0xD9A066, 0xA86B3C, 0x6B4226};
  static constexpr std::array<std::uint32_t, 5> kHair{0x2B1B0E, 0xE0C060, 0x8A3B12, 0x1A1A1A,
                                                      0xB0B0B0};
  // Steps through a list once every `step` indices and wraps at its end, so any avatar number
  // works. With steps 1, 3 and 2, neighbouring avatars differ in background while skin and hair
  // change more slowly. Avatar 10 takes background 2, skin 3 and hair 0.
  const auto pick = [index](const auto& list, int step) {
    return list[static_cast<std::size_t>(index / step) % list.size()];
  };
  const Color background = Color::Hex(pick(kBackgrounds, 1));
  const Color skin = Color::Hex(pick(kSkins, 3));
  const Color hair = Color::Hex(pick(kHair, 2));
  PixelCanvas avatar(128, 128);
  avatar.FillCircle({64, 64}, 63, background.Darker(0.25f));
  avatar.FillCircle({64, 64}, 60, background);
  // The centre lies below the canvas, so only the top of this circle shows, from y 84 down.
  avatar.FillCircle({64, 132}, 48, background.Lighter(0.35f));  // shoulders
  avatar.FillCircle({64, 54}, 28, skin);
  // Hair styles take turns: a cap, a fringe with sides, or none.
  switch (index % 3) {
    case 0:
      // An end beyond 360 carries the sector over the top of the head: from 280 degrees through
      // twelve o'clock to 80. The fringe below runs in the same way from 250 to 110.
      avatar.FillRingSector({64, 54}, 31, 20, 280, 440, hair);
      break;
    case 1:
      avatar.FillRingSector({64, 54}, 33, 22, 250, 470, hair);
      break;
    default:
      // Even this style gets a small tuft at the crown.
      avatar.FillCircle({64, 26}, 8, hair);
      break;
  }
  avatar.FillCircle({54, 56}, 3.5f, kCardBlack);
  avatar.FillCircle({74, 56}, 3.5f, kCardBlack);
  // Angles run clockwise from the top, so 120 to 240 is the lower part of the ring: a smile.
  avatar.FillRingSector({64, 62}, 13, 10, 120, 240, kCardBlack.WithAlpha(200));
  return avatar;
}

PixelCanvas PicturePainter::ButtonFrame() {
  PixelCanvas frame(200, 64);
  FillFramedPanel(frame, {0, 0, 200, 64, 18, 2, 16}, Color::Hex(0x0E2F57), Color::Hex(0x3D8FE0),
                  Color::Hex(0x1B4F8A));
  return frame;
}

PixelCanvas PicturePainter::PopupFrame() {
  PixelCanvas frame(560, 300);
  FillFramedPanel(frame, {0, 0, 560, 300, 24, 4, 21}, kGold, Color::Hex(0x2B2B3A, 245),
                  Color::Hex(0x15151F, 245));
  return frame;
}

PixelCanvas PicturePainter::InputFrame() {
  PixelCanvas frame(260, 44);
  frame.FillRoundedRect(0, 0, 260, 44, 8, Color::Hex(0x808080));
  frame.FillRoundedRect(2, 2, 256, 40, 7, Color::Hex(0xF4F4F4));
  return frame;
}

PixelCanvas PicturePainter::Toggle(bool on) {
  PixelCanvas box(48, 48);
  box.FillRoundedRect(0, 0, 48, 48, 10, Color::Hex(0x0E2F57));
  box.FillRoundedRect(3, 3, 42, 42, 8, on ? Color::Hex(0x2E9E48) : Color::Hex(0x505860));
  if (on) {
    box.FillPolygon({{10, 24}, {16, 18}, {21, 24}, {33, 11}, {39, 17}, {21, 36}}, kCardWhite);
  }
  return box;
}

PixelCanvas PicturePainter::Outcome(const char* text, Color colour) {
  PixelCanvas banner(480, 200);
  // The panel fills only y 30 to 170; the strips above and below stay transparent, and the text is
  // centred on the panel at y 100.
  FillFramedPanel(banner, {0, 30, 480, 140, 30, 5, 26}, colour.Darker(0.35f), colour.Lighter(0.2f),
                  colour);
  // The shadow is the same text, 1 pixel right and 2 down, and must be drawn before the white text
  // to stay behind it.
  banner.DrawText(fonts_, text, {241, 102}, 58, true, kCardBlack.WithAlpha(120));
  banner.DrawText(fonts_, text, {240, 100}, 58, true, kCardWhite);
  return banner;
}

PixelCanvas PicturePainter::Cross() {
  PixelCanvas cross(128, 128);
  const Color red = Color::Hex(0xE02020, 230);
  cross.FillPolygon({{16, 30}, {30, 16}, {112, 98}, {98, 112}}, red);
  // The first bar mirrored left to right. Where the two cross, the translucent red is blended
  // twice, so the middle is slightly more solid.
  cross.FillPolygon({{98, 16}, {112, 30}, {30, 112}, {16, 98}}, red);
  return cross;
}

PixelCanvas PicturePainter::EqualsMark() {
  PixelCanvas mark(128, 128);
  mark.FillRoundedRect(16, 34, 96, 20, 8, kCardWhite.WithAlpha(230));
  mark.FillRoundedRect(16, 74, 96, 20, 8, kCardWhite.WithAlpha(230));
  return mark;
}

PixelCanvas PicturePainter::CoinPile() {
  PixelCanvas pile(128, 128);
  // Listed from the bottom rows to the top coin, because later coins cover earlier ones.
  const Point coins[] = {{40, 84}, {88, 84}, {64, 88}, {52, 60}, {76, 60}, {64, 36}};
  for (const Point centre : coins) {
    pile.FillCircle(centre, 22, kGold.Darker(0.35f));
    pile.FillCircle(centre, 19, kGold);
    pile.FillCircle(centre, 11, kGold.Lighter(0.3f));
  }
  return pile;
}

PixelCanvas PicturePainter::Bar(Color colour) {
  PixelCanvas bar(400, 24);
  // Both radii are half the height of their shape, 12 of 24 and 10 of 20, which makes the ends
  // round.
  FillFramedPanel(bar, {0, 0, 400, 24, 12, 2, 10}, colour.Darker(0.4f), colour.Lighter(0.25f),
                  colour);
  return bar;
}

PixelCanvas PicturePainter::Logo() {
  PixelCanvas logo(480, 240);
  FillFramedPanel(logo, {0, 0, 480, 240, 28, 5, 24}, kGold, Color::Hex(0x1E6B3A),
                  Color::Hex(0x0C3A1E));
  logo.DrawText(fonts_, "BLACKJACK", {240, 100}, 60, true, kGold);
  logo.DrawText(fonts_, "\u2660 \u2665 \u2663 \u2666", {240, 170}, 36, false, kCardWhite);
  return logo;
}

// A see-through white veil laid over a control under the pointer, so it lights up.
PixelCanvas PicturePainter::HoverGlow() {
  PixelCanvas glow(64, 32);
  glow.FillRoundedRect(0, 0, 64, 32, 8, Color::Hex(0xFFFFFF, 64));
  return glow;
}

PixelCanvas PicturePainter::Tick() {
  PixelCanvas tick(64, 64);
  tick.FillPolygon({{8, 34}, {18, 24}, {27, 33}, {48, 10}, {57, 20}, {27, 52}},
                   Color::Hex(0x2EB84F));
  return tick;
}

// A five-pointed star: gold when given, a grey outline's fill when not.
PixelCanvas PicturePainter::Star(bool golden) {
  constexpr int kSize = 64;
  constexpr float kOuter = 30.0f;
  constexpr float kInner = 12.5f;
  PixelCanvas star(kSize, kSize);
  std::vector<Point> corners;
  for (int k = 0; k < 10; ++k) {
    const float angle = std::numbers::pi_v<float> * static_cast<float>(k) / 5.0f;
    const float reach = k % 2 == 0 ? kOuter : kInner;
    // Corners go clockwise from the top, 36 degrees apart, with outer and inner reach in turn: k =
    // 0 gives (32, 3), k = 1 about (39.3, 22.9). The centre is at y 33, not 32, because a star
    // reaches less far down than up.
    corners.push_back({kSize / 2.0f + reach * std::sin(angle), 33.0f - reach * std::cos(angle)});
  }
  star.FillPolygon(corners, golden ? kGold : Color::Hex(0x5A5A64));
  return star;
}

// A round medal with a lighter face.
PixelCanvas PicturePainter::Medal(Color colour) {
  PixelCanvas medal(48, 48);
  medal.FillCircle({24, 24}, 22, colour.Darker(0.35f));
  medal.FillCircle({24, 24}, 18, colour);
  return medal;
}

PixelCanvas PicturePainter::Tile(std::string_view label) {
  PixelCanvas tile(128, 128);
  tile.FillRoundedRect(0, 0, 128, 128, 12, Color::Hex(0x606060, 220));
  // DrawText needs a terminated C string, which a string_view does not promise, hence the copy.
  // The cut at 14 bytes keeps long names from running far past the tile.
  const std::string text(label.substr(0, 14));
  tile.DrawText(fonts_, text.c_str(), {64, 64}, 14, false, kCardWhite);
  return tile;
}

}  // namespace render
