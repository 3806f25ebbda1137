/*
 * Paints small pictures with drawing calls, chosen by name. Names with numbers are parsed and the
 * numbers select a drawing function; the other names are compared whole. An emotion function draws
 * one frame on a new canvas from the frame number and keeps nothing between calls, so frames can
 * be painted in any order. Shapes are laid back to front, so the order of the calls decides what
 * covers what. IsKnown and Paint share the parsers but hold the fixed names separately, so a new
 * fixed name has to go into both.
 */
#include "render/SocialPictures.h"

#include "render/FontBook.h"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace render {
namespace {

// The emotion functions use literal coordinates that fit this size. Changing it alone would move
// kMiddle but leave eyes, brows and tears where they are.
constexpr int kSize = 128;  // pixels of an emotion picture
constexpr float kMiddle = kSize / 2.0f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Color kFaceYellow = Color::Hex(0xFFCC33);
constexpr Color kFaceEdge = Color::Hex(0xD9921A);
constexpr Color kInk = Color::Hex(0x3A2410);
constexpr Color kWhite = Color::Hex(0xFFFFFF);
constexpr Color kTearBlue = Color::Hex(0x4FA8F0);
constexpr Color kHeartRed = Color::Hex(0xE0244A);
constexpr Color kGold = Color::Hex(0xF2C230);

// Numbers taken from an emotion's name: the page counts from 1, the emotion and the frame from 0.
struct EmotionName {
  int page;
  int emotion;
  int frame;
};

// Reads the digits at the start of `text` into `value` and drops them; false when there are
// none or the number is outside [0, limit).
bool TakeNumber(std::string_view& text, int limit, int& value) {
  // from_chars accepts a minus sign, hence the check for negative values, and reports a number too
  // large for int as an error. With limit 8, "7_0" yields 7 and leaves "_0", while "12_0" is
  // refused and the text stays as it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || value < 0 || value >= limit) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// Consumes exactly one underscore, so a doubled one makes the following TakeNumber fail.
bool TakeSeparator(std::string_view& text) {
  if (text.empty() || text.front() != '_') {
    return false;
  }
  text.remove_prefix(1);
  return true;
}

std::optional<EmotionName> ParseEmotion(std::string_view name) {
  constexpr std::string_view kPrefix = "Emotion";
  if (!name.starts_with(kPrefix)) {
    return std::nullopt;
  }
  name.remove_prefix(kPrefix.size());
  EmotionName parsed{};
  // The calls must stay in this order, as each one eats its part of the name before the next looks
  // at it. The page limit is kPages + 1 because limits are exclusive, and page 0 is ruled out
  // separately. "Emotion2_3_7" gives page 2, emotion 3, frame 7; "Emotion4_0_0", "Emotion1_0_8"
  // and "Emotion1_0_0x" give nothing.
  if (!TakeNumber(name, SocialPictures::kPages + 1, parsed.page) || parsed.page == 0 ||
      !TakeSeparator(name) || !TakeNumber(name, SocialPictures::kEmotionsPerPage, parsed.emotion) ||
      !TakeSeparator(name) || !TakeNumber(name, SocialPictures::kFrames, parsed.frame) ||
      !name.empty()) {
    return std::nullopt;
  }
  return parsed;
}

std::optional<int> ParseGift(std::string_view name) {
  constexpr std::string_view kPrefix = "Gift";
  if (!name.starts_with(kPrefix) || name.size() == kPrefix.size()) {
    return std::nullopt;
  }
  name.remove_prefix(kPrefix.size());
  int index = 0;
  // The number has to end the name: "Gift4" gives 4, while "Gift5" and "Gift4b" are refused.
  if (!TakeNumber(name, SocialPictures::kGifts, index) || !name.empty()) {
    return std::nullopt;
  }
  return index;
}

// 0 at the first frame to 1 at the last.
float Progress(int frame) { return static_cast<float>(frame) / (SocialPictures::kFrames - 1); }
// A wave that goes up and down twice over the frames, from -1 to 1.
float Pulse(int frame) { return std::sin(Progress(frame) * 4.0f * kPi); }

// A point `reach` pixels from `centre` at `degrees` clockwise from twelve o'clock.
Point Around(Point centre, float reach, float degrees) {
  const float radians = degrees * kPi / 180.0f;
  // Picture y grows downwards, so the cosine is subtracted to put 0 degrees at the top. A reach of
  // 10 at 90 degrees lands 10 pixels to the right of the centre.
  return {centre.x + reach * std::sin(radians), centre.y - reach * std::cos(radians)};
}

// Corners of a five-pointed star: ten points 36 degrees apart, alternating between the outer and
// the inner radius, beginning with a tip at turnDegrees.
std::vector<Point> StarCorners(Point centre, float outer, float inner, float turnDegrees) {
  constexpr int kCorners = 10;
  std::vector<Point> corners;
  corners.reserve(kCorners);
  for (int k = 0; k < kCorners; ++k) {
    corners.push_back(
        Around(centre, k % 2 == 0 ? outer : inner, turnDegrees + 36.0f * static_cast<float>(k)));
  }
  return corners;
}

// Two circles form the lobes and a triangle the point below. At size 100 the circles sit 30 pixels
// to either side with radius 31.5, so they overlap in the middle, and the tip is 62 pixels below
// the centre.
void FillHeart(PixelCanvas& canvas, Point centre, float size, Color colour) {
  const float lobe = size * 0.3f;
  canvas.FillCircle({centre.x - lobe, centre.y - size * 0.12f}, lobe * 1.05f, colour);
  canvas.FillCircle({centre.x + lobe, centre.y - size * 0.12f}, lobe * 1.05f, colour);
  canvas.FillPolygon({{centre.x - size * 0.6f, centre.y - size * 0.02f},
                      {centre.x + size * 0.6f, centre.y - size * 0.02f},
                      {centre.x, centre.y + size * 0.62f}},
                     colour);
}

// The round face every face emotion starts from, moved up by `lift` pixels.
void Face(PixelCanvas& canvas, float lift, Color colour = kFaceYellow) {
  // The larger disc goes first, so the smaller one on top leaves a rim 4 pixels wide.
  canvas.FillCircle({kMiddle, kMiddle - lift}, 56, kFaceEdge);
  canvas.FillCircle({kMiddle, kMiddle - lift}, 52, colour);
}

// The eyes lie 20 pixels to either side of the middle. Callers pass the lift they gave to Face, or
// the eyes would slide over the face.
void RoundEyes(PixelCanvas& canvas, float lift, float radius) {
  canvas.FillCircle({44, 50 - lift}, radius, kInk);
  canvas.FillCircle({84, 50 - lift}, radius, kInk);
}

// An arc centred on 180 degrees, the lower side of its circle. The width is the thickness of the
// line, cut from the inside: 6 gives radii 34 and 28.
void Smile(PixelCanvas& canvas, float lift, float width) {
  canvas.FillRingSector({kMiddle, 64 - lift}, 34, 34 - width, 115, 245, kInk);
}

void Frown(PixelCanvas& canvas, float lift) {
  // The arc is centred on 360 degrees, the upper side of its circle. Its end is written as 410
  // instead of 50 so that the range keeps rising across the full turn.
  canvas.FillRingSector({kMiddle, 104 - lift}, 26, 20, 310, 410, kInk);
}

// Laughing: eyes squeezed into arcs, the open mouth shaking, tears of joy at the end.
void Laugh(PixelCanvas& canvas, int frame) {
  // Pulse is zero at the first and last frame, so the face starts and ends at rest and the frames
  // can repeat without a jump.
  const float lift = 4.0f * Pulse(frame);
  Face(canvas, lift);
  canvas.FillRingSector({44, 56 - lift}, 12, 8, 290, 430, kInk);
  canvas.FillRingSector({84, 56 - lift}, 12, 8, 290, 430, kInk);
  // The mouth's height varies between 16 and 22 pixels. Half of it is used as the corner radius,
  // which keeps the ends round at any opening.
  const float open = 16.0f + 6.0f * std::abs(Pulse(frame));
  canvas.FillRoundedRect(36, 72 - lift, 56, open, open / 2, kInk);
  canvas.FillRoundedRect(44, 72 - lift, 40, 6, 3, kWhite);
  if (frame >= 3) {
    // The tears slide down 2 pixels a frame relative to the face: 66 at frame 3, 74 at frame 7,
    // before the lift.
    canvas.FillCircle({18, 60 - lift + static_cast<float>(frame) * 2.0f}, 7, kTearBlue);
    canvas.FillCircle({110, 60 - lift + static_cast<float>(frame) * 2.0f}, 7, kTearBlue);
  }
}

// Winking: the head bobs, the right eye closes in the middle frames, the smile stays.
void Wink(PixelCanvas& canvas, int frame) {
  const float lift = 3.0f * Pulse(frame);
  Face(canvas, lift);
  canvas.FillCircle({44, 50 - lift}, 8, kInk);
  // Frames 2 to 5 show a bar in place of the right eye, so the wink begins and ends with the eye
  // open.
  if (frame >= 2 && frame <= 5) {
    canvas.FillRoundedRect(72, 48 - lift, 24, 6, 3, kInk);
  } else {
    canvas.FillCircle({84, 50 - lift}, 8, kInk);
  }
  Smile(canvas, lift, 6);
  canvas.FillCircle({98, 74 - lift}, 8, Color::Hex(0xF08A6A, 160));
}

// Crying: sad brows, a frown and a tear running down the cheek, a new one each half.
void Cry(PixelCanvas& canvas, int frame) {
  Face(canvas, 0, Color::Hex(0xF5D060));
  // The inner ends of the brows are higher than the outer ones, at y 30 against 38, which makes
  // the look sad; Angry slopes them the other way.
  canvas.FillPolygon({{30, 38}, {54, 30}, {55, 35}, {31, 43}}, kInk);
  canvas.FillPolygon({{98, 38}, {74, 30}, {73, 35}, {97, 43}}, kInk);
  RoundEyes(canvas, 0, 7);
  Frown(canvas, 0);
  // Frames 0 to 3 give 0, 12, 24 and 36 pixels, and frame 4 starts again at 0 with a new tear.
  const float fall = static_cast<float>(frame % 4) * 12.0f;
  canvas.FillCircle({44, 66 + fall}, 7, kTearBlue);
  // A triangle over the disc gives the drop its pointed top; both move by the same fall.
  canvas.FillPolygon({{38, 64 + fall}, {50, 64 + fall}, {44, 52 + fall}}, kTearBlue);
}

// Angry: the face reddens, brows slant down, steam puffs rise.
void Angry(PixelCanvas& canvas, int frame) {
  // The share of red grows from 0.3 at the first frame to 0.9 at the last.
  const Color red = kFaceYellow.Mix(Color::Hex(0xE03C28), 0.3f + 0.6f * Progress(frame));
  // Even frames move left and odd frames right by 2 pixels. Face can only shift vertically and has
  // a fixed rim colour, so the two discs are drawn here, and the offset must be added to the x of
  // every part of the face.
  const float shake = (frame % 2 == 0 ? -2.0f : 2.0f);
  canvas.FillCircle({kMiddle + shake, kMiddle}, 56, red.Darker(0.25f));
  canvas.FillCircle({kMiddle + shake, kMiddle}, 52, red);
  canvas.FillPolygon({{28 + shake, 32}, {56 + shake, 44}, {54 + shake, 50}, {26 + shake, 38}},
                     kInk);
  canvas.FillPolygon({{100 + shake, 32}, {72 + shake, 44}, {74 + shake, 50}, {102 + shake, 38}},
                     kInk);
  canvas.FillCircle({44 + shake, 58}, 6, kInk);
  canvas.FillCircle({84 + shake, 58}, 6, kInk);
  canvas.FillRoundedRect(40 + shake, 88, 48, 8, 4, kInk);
  // The puffs climb 14 pixels over the frames while their radius grows from 7 to nearly 12. They
  // leave out the shake, as they are not part of the face.
  const float rise = Progress(frame) * 14.0f;
  canvas.FillCircle({12, 30 - rise}, 7 + rise / 3, Color::Hex(0xE8E8E8, 200));
  canvas.FillCircle({116, 30 - rise}, 7 + rise / 3, Color::Hex(0xE8E8E8, 200));
}

// In love: heart eyes that beat.
void Love(PixelCanvas& canvas, int frame) {
  Face(canvas, 0);
  // The size swings around 26, from about 20 to 32, with both hearts beating together.
  const float beat = 26.0f + 6.0f * Pulse(frame);
  FillHeart(canvas, {42, 50}, beat, kHeartRed);
  FillHeart(canvas, {86, 50}, beat, kHeartRed);
  Smile(canvas, 0, 6);
}

// Cool: sunglasses slide down onto the eyes, then a smirk.
void Cool(PixelCanvas& canvas, int frame) {
  Face(canvas, 0);
  // The factor 1.6 ends the slide early: frame 4 is at about 0.91 and frames 5 to 7 are held at 1,
  // so the glasses rest before the end.
  const float drop = std::min(1.0f, Progress(frame) * 1.6f);
  // The top of the lenses goes from -10, partly above the picture, to 40. There they reach down to
  // 62 and hide the eyes, which must therefore be drawn first.
  const float y = -10.0f + drop * 50.0f;
  RoundEyes(canvas, 0, 6);
  canvas.FillRoundedRect(22, y, 36, 22, 8, Color::Hex(0x141414));
  canvas.FillRoundedRect(70, y, 36, 22, 8, Color::Hex(0x141414));
  canvas.FillRoundedRect(54, y + 4, 20, 5, 2, Color::Hex(0x141414));
  canvas.FillRoundedRect(28, y + 4, 10, 5, 2, Color::Hex(0x6A6A6A));
  canvas.FillRingSector({72, 66}, 26, 20, 125, 215, kInk);
}

// Surprised: wide eyes and a mouth opening into an O.
void Surprised(PixelCanvas& canvas, int frame) {
  Face(canvas, 0);
  canvas.FillCircle({44, 48}, 13, kWhite);
  canvas.FillCircle({84, 48}, 13, kWhite);
  // A negative lift moves the pupils down, to y 52, a little below the middle of the whites.
  RoundEyes(canvas, -2, 6);
  // The radius grows from 6 to 16 pixels, and the lighter inner disc keeps half of it.
  const float open = 6.0f + 10.0f * Progress(frame);
  canvas.FillCircle({kMiddle, 92}, open, kInk);
  canvas.FillCircle({kMiddle, 92}, open * 0.5f, Color::Hex(0x8A2A2A));
}

// Sleepy: closed eyes and letters z rising and growing.
void Sleepy(PixelCanvas& canvas, int frame, FontBook& fonts) {
  Face(canvas, 0, Color::Hex(0xF7D56A));
  canvas.FillRingSector({44, 44}, 12, 8, 110, 250, kInk);
  canvas.FillRingSector({84, 44}, 12, 8, 110, 250, kInk);
  canvas.FillCircle({kMiddle, 88}, 7, kInk);
  for (int z = 0; z < 3; ++z) {
    // The three letters follow one path a third of the way apart.
    const float age = Progress(frame) + static_cast<float>(z) * 0.33f;
    // Keeping the fraction sends a letter back to the start once it passes the end. At frame 0 the
    // letters are at 0, 0.33 and 0.66; at the last frame they are at the same places again, so the
    // loop closes.
    const float shown = age - std::floor(age);
    // Position and font size both follow the same fraction: the letter drifts up and to the right
    // as it grows from 14 towards 30.
    const Point where{92 + shown * 24, 40 - shown * 34};
    canvas.DrawText(fonts, "z", where, 14 + static_cast<int>(shown * 16), true,
                    Color::Hex(0x3050C0));
  }
}

// A red heart beating twice.
void Heart(PixelCanvas& canvas, int frame) {
  // Cutting off the negative half of the wave leaves a rest between the two beats, with the size
  // going from 84 up to nearly 100.
  const float size = 84.0f + 16.0f * std::max(0.0f, Pulse(frame));
  // The darker heart is larger and 2 pixels lower, so it shows as an edge around the red one drawn
  // over it.
  FillHeart(canvas, {kMiddle, 60}, size, kHeartRed.Darker(0.25f));
  FillHeart(canvas, {kMiddle, 58}, size * 0.9f, kHeartRed);
  canvas.FillCircle({44, 44}, 8, Color::Hex(0xFFFFFF, 150));
}

// A gold star turning and twinkling.
void Star(PixelCanvas& canvas, int frame) {
  // A five-pointed star looks the same after 72 degrees, so the last frame matches the first and
  // the turning repeats without a jump.
  const float turn = Progress(frame) * 72.0f;
  const Point centre{kMiddle, kMiddle + 4};
  canvas.FillPolygon(StarCorners(centre, 56, 24, turn), kGold.Darker(0.2f));
  canvas.FillPolygon(StarCorners(centre, 48, 20, turn), kGold);
  const float sparkle = 4.0f + 6.0f * std::abs(Pulse(frame));
  canvas.FillPolygon(StarCorners({22, 22}, sparkle * 1.5f, sparkle * 0.4f, 0), kWhite);
  canvas.FillPolygon(StarCorners({108, 104}, sparkle * 1.2f, sparkle * 0.3f, 18), kWhite);
}

// A thumb up, rising and bouncing.
void ThumbsUp(PixelCanvas& canvas, int frame) {
  const Color skin = Color::Hex(0xF1C27D);
  // Unlike in the faces, this value is added to y, so a positive one moves the hand down. It
  // starts 10 pixels low and ends at 0, with the bounce on top.
  const float lift = 10.0f * (1.0f - Progress(frame)) + 3.0f * Pulse(frame);
  canvas.FillRoundedRect(50, 16 + lift, 22, 52, 11, skin.Darker(0.15f));  // the thumb
  canvas.FillRoundedRect(36, 56 + lift, 62, 54, 14, skin.Darker(0.15f));  // the fist
  canvas.FillRoundedRect(53, 19 + lift, 16, 46, 8, skin);
  canvas.FillRoundedRect(39, 59 + lift, 56, 48, 12, skin);
  for (int finger = 1; finger < 4; ++finger) {
    canvas.FillRoundedRect(60, 59 + lift + static_cast<float>(finger) * 12.0f, 34, 2, 1,
                           skin.Darker(0.3f));
  }
  canvas.FillRoundedRect(18, 60 + lift, 20, 50, 4, Color::Hex(0x2F6FD0));  // the cuff
}

// A flame flickering: outer, middle and inner tongues of changing height.
void Fire(PixelCanvas& canvas, int frame) {
  const float flicker = Pulse(frame);
  // Builds one tongue as a single outline: the round bottom from left to right, then the right
  // shoulder, the tip and the left shoulder. The points must keep this order or the outline would
  // cross itself. The tip sways twice as far as the shoulders.
  const auto flame = [&](float width, float height, float sway, float base, Color colour) {
    std::vector<Point> corners;
    for (int k = 0; k <= 16; ++k) {
      const float angle = kPi * static_cast<float>(k) / 16.0f;  // the round bottom
      // Halfway round, at k = 8, the outer flame reaches 100 - 4 + 40 * 0.8 = 128, the lower edge
      // of the picture.
      corners.push_back(
          {kMiddle - width * std::cos(angle), base - 4 + width * std::sin(angle) * 0.8f});
    }
    corners.push_back({kMiddle + width * 0.5f + sway, base - height * 0.55f});
    corners.push_back({kMiddle + sway * 2, base - height});
    corners.push_back({kMiddle - width * 0.6f + sway, base - height * 0.5f});
    canvas.FillPolygon(corners, colour);
  };
  // Drawn from the widest to the narrowest so that the inner tongues stay visible. The middle one
  // has the opposite sign, so it shrinks and leans the other way when the outer one grows.
  flame(40, 96 + 8 * flicker, 6 * flicker, 100, Color::Hex(0xE0401A));
  flame(28, 70 - 6 * flicker, -5 * flicker, 104, Color::Hex(0xF59A1A));
  flame(15, 42 + 5 * flicker, 3 * flicker, 108, Color::Hex(0xFFE066));
}

}  // namespace

// Tells whether Paint has a picture for the name without painting it.
bool SocialPictures::IsKnown(std::string_view name) {
  static constexpr std::array<std::string_view, 5> kFixed{"InfoPanel", "BetBadge", "EmotionSlot",
                                                          "GiftHighlight", "ChatNotice"};
  for (const std::string_view fixed : kFixed) {
    if (name == fixed) {
      return true;
    }
  }
  return ParseEmotion(name).has_value() || ParseGift(name).has_value();
}

std::optional<PixelCanvas> SocialPictures::Paint(std::string_view name) {
  // "EmotionSlot" and "GiftHighlight" share the prefixes of the numbered names, but no digit
  // follows, so both parsers refuse them and they reach the comparisons below.
  if (const std::optional<EmotionName> emotion = ParseEmotion(name)) {
    return Emotion(emotion->page, emotion->emotion, emotion->frame);
  }
  if (const std::optional<int> gift = ParseGift(name)) {
    return Gift(*gift);
  }
  if (name == "InfoPanel") {
    PixelCanvas panel(248, 92);
    // The gold shape is covered except for a 3-pixel border: 242 is 248 less 3 on both sides, and
    // 86 is 92 less the same.
    panel.FillRoundedRect(0, 0, 248, 92, 20, Color::Hex(0xD4AF37));
    panel.FillRoundedGradient(3, 3, 242, 86, 18, Color::Hex(0x1E2A3A, 235),
                              Color::Hex(0x0C121C, 235));
    return panel;
  }
  if (name == "BetBadge") {
    PixelCanvas badge(144, 40);
    badge.FillRoundedRect(0, 0, 144, 40, 20, Color::Hex(0x7A5A10));
    badge.FillRoundedGradient(2, 2, 140, 36, 18, Color::Hex(0xF2C94C), Color::Hex(0xC08A1A));
    return badge;
  }
  if (name == "EmotionSlot") {
    PixelCanvas slot(128, 128);
    slot.FillRoundedRect(0, 0, 128, 128, 24, Color::Hex(0xFFFFFF, 60));
    return slot;
  }
  if (name == "GiftHighlight") {
    PixelCanvas ring(128, 128);
    ring.FillRing({64, 64}, 63, 55, kGold);
    return ring;
  }
  if (name == "ChatNotice") {
    PixelCanvas notice(36, 36);
    notice.FillCircle({18, 18}, 17, Color::Hex(0xE02828));
    notice.DrawText(fonts_, "!", {18, 18}, 24, true, kWhite);
    return notice;
  }
  return std::nullopt;
}

PixelCanvas SocialPictures::Emotion(int page, int emotion, int frame) {
  PixelCanvas canvas(kSize, kSize);
  // Page and emotion become one two-digit number, so page 2, emotion 3 is case 23. This needs
  // emotion numbers below 10, which kEmotionsPerPage ensures.
  switch (page * 10 + emotion) {
    case 10:
      Laugh(canvas, frame);
      break;
    case 11:
      Wink(canvas, frame);
      break;
    case 12:
      Cry(canvas, frame);
      break;
    case 13:
      Angry(canvas, frame);
      break;
    case 20:
      Love(canvas, frame);
      break;
    case 21:
      Cool(canvas, frame);
      break;
    case 22:
      Surprised(canvas, frame);
      break;
    case 23:
      Sleepy(canvas, frame, fonts_);
      break;
    case 30:
      Heart(canvas, frame);
      break;
    case 31:
      Star(canvas, frame);
      break;
    case 32:
      ThumbsUp(canvas, frame);
      break;
    // With the present limits only page 3, emotion 3 comes here. Raising kPages or
    // kEmotionsPerPage without adding cases would show the flame for the new names.
    default:
      Fire(canvas, frame);
      break;
  }
  return canvas;
}

PixelCanvas SocialPictures::Gift(int index) {
  PixelCanvas gift(96, 96);
  // ParseGift has limited the index to 0 to 4, so the default is gift 4. A further gift needs both
  // a larger kGifts and a case of its own.
  switch (index) {
    case 0:  // a wrapped box with a bow
      gift.FillRoundedRect(14, 38, 68, 52, 6, Color::Hex(0xD02840));
      gift.FillRoundedRect(10, 28, 76, 16, 4, Color::Hex(0xE8405A));
      gift.FillRoundedRect(42, 28, 12, 62, 2, kGold);
      gift.FillCircle({38, 22}, 11, kGold);
      gift.FillCircle({58, 22}, 11, kGold);
      // The knot comes last so that it covers the place where the two loops meet.
      gift.FillCircle({48, 26}, 6, kGold.Darker(0.2f));
      break;
    case 1:  // a rose
      gift.FillRoundedRect(45, 44, 6, 48, 3, Color::Hex(0x2E8B3A));
      gift.FillPolygon({{50, 66}, {74, 54}, {66, 70}}, Color::Hex(0x3AA648));
      gift.FillCircle({48, 32}, 24, Color::Hex(0xB0102A));
      gift.FillCircle({40, 28}, 12, Color::Hex(0xD8203C));
      gift.FillCircle({56, 30}, 12, Color::Hex(0xD8203C));
      gift.FillRingSector({48, 32}, 10, 6, 0, 270, Color::Hex(0x8A0A20));
      break;
    case 2:  // a cocktail with a cherry
      gift.FillPolygon({{12, 18}, {84, 18}, {48, 56}}, Color::Hex(0x9AD8F0, 220));
      // The drink is a smaller triangle inside the glass, which leaves the glass showing around
      // it.
      gift.FillPolygon({{20, 26}, {76, 26}, {48, 52}}, Color::Hex(0xF06A9A));
      gift.FillRoundedRect(45, 54, 6, 28, 2, Color::Hex(0xC8E8F8));
      gift.FillRoundedRect(28, 80, 40, 8, 4, Color::Hex(0xC8E8F8));
      gift.FillCircle({70, 18}, 9, Color::Hex(0xC81030));
      break;
    case 3:  // a diamond
      gift.FillPolygon({{20, 34}, {34, 16}, {62, 16}, {76, 34}, {48, 84}}, Color::Hex(0x3A9AE0));
      // The facets are painted over the full outline, in lighter colours; this one covers the part
      // below the widest line at y 34.
      gift.FillPolygon({{20, 34}, {76, 34}, {48, 84}}, Color::Hex(0x6AC4F8));
      gift.FillPolygon({{34, 16}, {48, 34}, {62, 16}}, Color::Hex(0xB8E8FF));
      gift.FillPolygon({{38, 34}, {58, 34}, {48, 78}}, Color::Hex(0x9ADAFF));
      break;
    default:  // a crown
      gift.FillPolygon({{12, 76}, {12, 28}, {30, 50}, {48, 20}, {66, 50}, {84, 28}, {84, 76}},
                       kGold);
      // The band is 2 pixels wider than the crown on both sides and covers its straight lower
      // edge.
      gift.FillRoundedRect(10, 70, 76, 14, 4, kGold.Darker(0.2f));
      gift.FillCircle({48, 60}, 7, Color::Hex(0xD02840));
      gift.FillCircle({26, 62}, 5, Color::Hex(0x3A9AE0));
      gift.FillCircle({70, 62}, 5, Color::Hex(0x2EB84F));
      break;
  }
  return gift;
}

}  // namespace render
