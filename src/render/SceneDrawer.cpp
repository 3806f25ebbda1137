/*
 * Turns the scene into a list of draw commands, works out which parts of the output differ from
 * the last drawn frame, and draws those. Compose fills composing_ with the felt, the sorted world
 * sprites and the laid-out elements, then FindChanges compares it with drawn_ and leaves the
 * result in dirty_. Execute draws from composing_ and dirty_, so it belongs after a Compose, and
 * then records the frame as drawn. Commands hold plain texture pointers, which is why a change of
 * the text cache's generation forces a whole redraw.
 */
#include "render/SceneDrawer.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "render/MatchInOrder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace render {
namespace {

constexpr Color kLabelColor = Color::Hex(0xFFFFFF);
constexpr Color kFieldInk = Color::Hex(0x202020);
// SDL multiplies each colour channel by this value over 255, so 120 leaves about 47 percent of the
// brightness.
constexpr std::uint8_t kDimmed = 120;  // colour modulation of a control that is off

// Takes null, so the result of GetComponent can be passed straight in for a component the object
// lacks.
bool Shown(const engine::Component* component) {
  return component != nullptr && component->IsActiveAndEnabled();
}

// A picture drawn from its name alone: the felt and the frames of controls without a picture.
engine::Sprite Painted(const char* name) { return engine::Sprite{name, 1.0f, 1.0f, nullptr}; }

// Lives only while DrawWorld sorts; layer and depth are read once here so the comparison need not
// look them up again.
struct WorldSprite {
  const engine::SpriteRenderer* renderer;
  int layer;
  float depth;  // world z: smaller is nearer the viewer and is drawn later
};

// If SDL cannot describe the renderer it counts as not software, and every executed frame is then
// drawn whole.
bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The whole pixels a rectangle of fractional pixels touches, and one more on each side for
// the filtering of a scaled draw.
SDL_Rect Cover(float left, float top, float right, float bottom) {
  // For left 10.4 and right 20.2 this gives x = 9 and a width of 21 + 1 - 9 = 13, so pixels 9 to
  // 21.
  const int x = static_cast<int>(std::floor(left)) - 1;
  const int y = static_cast<int>(std::floor(top)) - 1;
  return {x, y, static_cast<int>(std::ceil(right)) + 1 - x,
          static_cast<int>(std::ceil(bottom)) + 1 - y};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, FontBook& fonts)
    : renderer_(renderer),
      software_(IsSoftware(renderer)),
      pictures_(renderer, fonts),
      text_(renderer, fonts),
      scaled_(renderer) {}

int SceneDrawer::LayerRank(std::string_view layer) {
  // "Alerts" (the outcome banners over the hands) lies over everything else in the world.
  static constexpr std::array<std::string_view, 5> kOrder{"Background", "Default", "MiddleGround",
                                                          "Foreground", "Alerts"};
  const auto found = std::find(kOrder.begin(), kOrder.end(), layer);
  // An unknown layer gets 1, the index of "Default".
  return static_cast<int>(found != kOrder.end() ? found - kOrder.begin() : 1);
}

// The order of the calls below is the painting order, since commands run in the order they were
// added. Calling this again before Execute loses no change: the comparison is with drawn_, which
// only Execute replaces.
bool SceneDrawer::Compose(engine::Engine& engine, const Letterbox& box,
                          const ScreenLayout& layout) {
  composing_.clear();
  clip_ = box.area;
  output_ = SDL_Rect{};
  SDL_GetRendererOutputSize(renderer_, &output_.w, &output_.h);
  const SDL_FRect table{static_cast<float>(box.area.x), static_cast<float>(box.area.y),
                        static_cast<float>(box.area.w), static_cast<float>(box.area.h)};
  DrawPicture(Painted("Felt"), table, 1.0f, false);
  // The list holds at most the felt's command here. It is empty if the felt had no texture or the
  // area no size, and then there is nothing to unclip.
  if (!composing_.empty()) {
    composing_.back().clipped = false;
  }
  DrawWorld(engine, box);
  for (const LaidOutElement& element : layout.Elements()) {
    DrawElement(element);
  }
  FindChanges();
  return !dirty_.Empty();
}

// Rebuilds dirty_ from nothing. The whole output is marked when the old commands cannot be
// compared or the geometry changed; otherwise just the bounds of commands that differ.
void SceneDrawer::FindChanges() {
  dirty_.Clear();
  // A text cache emptied since may have handed the same address to another line.
  const bool textSame = text_.Generation() == drawnTextGeneration_;
  if (!textSame) {
    // Scaled copies are looked up by texture address as well, so a reused address could bring back
    // the picture of an older line.
    scaled_.Clear();
  }
  if (!drawnValid_ || !textSame || !SDL_RectEquals(&clip_, &drawnClip_) ||
      !SDL_RectEquals(&output_, &drawnOutput_)) {
    dirty_.Add(output_);
    return;
  }
  const OrderedMatch match =
      MatchInOrder<Command>(std::span<const Command>(drawn_), std::span<const Command>(composing_));
  // A changed command counts twice: its old bounds here, to uncover what lay beneath, and its new
  // bounds in the next loop. A sprite that moved thus dirties both the place it left and the place
  // it reached.
  for (std::size_t i = 0; i < drawn_.size(); ++i) {
    if (!match.keptBefore[i]) {
      dirty_.Add(Bounds(drawn_[i]));
    }
  }
  for (std::size_t i = 0; i < composing_.size(); ++i) {
    if (!match.keptAfter[i]) {
      dirty_.Add(Bounds(composing_[i]));
    }
  }
  SpreadOverWholeDraws();
  // Bounds reach a pixel or more past their picture and sprites may lie partly outside, so the
  // region is cut to the output last.
  dirty_.ClipTo(output_);
}

// A turned, flipped, cut or radial draw may sample differently when clipped, so a changed area
// touching part of one must take in all of it. Plain copies are left out because they can be cut
// anywhere.
void SceneDrawer::SpreadOverWholeDraws() {
  // Each command is added at most once (afterwards the region covers it), so this ends.
  for (bool grew = !dirty_.Empty(); grew;) {
    grew = false;
    for (const Command& command : composing_) {
      const SDL_Rect bounds = Bounds(command);
      if (!IsPlainCopy(command) && dirty_.Intersects(bounds) && !dirty_.Covers(bounds)) {
        dirty_.Add(bounds);
        grew = true;
      }
    }
  }
}

void SceneDrawer::Execute() {
  if (software_) {
    for (const SDL_Rect& area : dirty_.Rects()) {
      DrawArea(area);
    }
    // Runs after all areas are drawn, when the copies they needed have been made and marked.
    KeepScaledCopies();
  } else {
    DrawWhole();
    // Everything was drawn, so DrawnAreas must report the full output and not just the differences
    // found.
    dirty_.Clear();
    dirty_.Add(output_);
  }
  // From here on this frame is what the next FindChanges compares with. The text generation is
  // stored with it because the texture pointers in drawn_ can be compared only while that
  // generation lasts.
  drawn_ = composing_;
  drawnClip_ = clip_;
  drawnOutput_ = output_;
  drawnTextGeneration_ = text_.Generation();
  drawnValid_ = true;
}

// Commands change the clip rectangle one by one, so it is lifted at the end to keep the last one
// from cutting later drawing.
void SceneDrawer::DrawWhole() {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Command& command : composing_) {
    SDL_RenderSetClipRect(renderer_, command.clipped ? &clip_ : nullptr);
    Run(command);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

// Rebuilds one area from black by running, in order, every command that reaches into it. Commands
// that did not change are included, since the fill has wiped them out here too.
void SceneDrawer::DrawArea(const SDL_Rect& area) {
  // The bars beside the letterbox are black, as a cleared frame is.
  SDL_RenderSetClipRect(renderer_, &area);
  // Without blending the black replaces the old pixels.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_Rect inTable{};
  // False when the area lies wholly in the bars; clipped commands are then skipped, as they have
  // no pixel to show there.
  const bool tableShown = SDL_IntersectRect(&area, &clip_, &inTable);
  for (const Command& command : composing_) {
    const SDL_Rect bounds = Bounds(command);
    if (!SDL_HasIntersection(&bounds, &area) || (command.clipped && !tableShown)) {
      continue;
    }
    SDL_RenderSetClipRect(renderer_, command.clipped ? &inTable : &area);
    Run(command);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

SDL_Rect SceneDrawer::Bounds(const Command& command) {
  if (command.kind != Command::Kind::Rotated || command.angle == 0.0) {
    return Cover(command.x, command.y, command.x + command.w, command.y + command.h);
  }
  // The upright box around a turned rectangle: each half side is the sum of both half sides
  // projected on that axis. At 90 degrees a 100 x 40 sprite gets half sides of 20 and 50, a 40 x
  // 100 box about the same centre.
  const double radians = command.angle * std::numbers::pi / 180.0;
  const float halfWidth = static_cast<float>(std::abs(command.w / 2 * std::cos(radians)) +
                                             std::abs(command.h / 2 * std::sin(radians)));
  const float halfHeight = static_cast<float>(std::abs(command.w / 2 * std::sin(radians)) +
                                              std::abs(command.h / 2 * std::cos(radians)));
  const float centreX = command.x + command.w / 2;
  const float centreY = command.y + command.h / 2;
  // One pixel more for the rounding of the rotated picture's size.
  const SDL_Rect cover =
      Cover(centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight);
  return {cover.x - 1, cover.y - 1, cover.w + 2, cover.h + 2};
}

bool SceneDrawer::IsPlainCopy(const Command& command) {
  const bool turned = command.kind == Command::Kind::Rotated &&
                      (command.angle != 0.0 || command.flip != SDL_FLIP_NONE);
  // A sourceW of 0 stands for the whole texture. An unturned, unflipped sprite counts as plain
  // although its kind is Rotated.
  return command.kind != Command::Kind::Radial && !turned && command.sourceW == 0;
}

// The casts drop the fraction: x = 10.7 and w = 63.9 become 10 and 63. RunPlainCopy and
// KeepScaledCopies must both use this, or a copy would be kept under another size than it was made
// for.
SDL_Rect SceneDrawer::PixelRect(const Command& command) {
  return {static_cast<int>(command.x), static_cast<int>(command.y), static_cast<int>(command.w),
          static_cast<int>(command.h)};
}

void SceneDrawer::Run(const Command& command) {
  if (software_ && IsPlainCopy(command)) {
    RunPlainCopy(command);
    return;
  }
  SDL_SetTextureColorMod(command.texture, command.shade, command.shade, command.shade);
  const SDL_FRect target{command.x, command.y, command.w, command.h};
  const SDL_Rect source{command.sourceX, command.sourceY, command.sourceW, command.sourceH};
  // SDL takes a null source as the entire texture.
  const SDL_Rect* part = command.sourceW > 0 ? &source : nullptr;
  switch (command.kind) {
    case Command::Kind::Copy:
      SDL_RenderCopyF(renderer_, command.texture, part, &target);
      break;
    case Command::Kind::Rotated:
      SDL_RenderCopyExF(renderer_, command.texture, part, &target, command.angle, nullptr,
                        static_cast<SDL_RendererFlip>(command.flip));
      break;
    case Command::Kind::Radial:
      DrawRadial(command.texture, target, command.fill);
      break;
  }
  // The shade is stored in the texture, not in the draw, so it is put back for whoever draws the
  // texture next.
  SDL_SetTextureColorMod(command.texture, 255, 255, 255);
}

void SceneDrawer::RunPlainCopy(const Command& command) {
  const SDL_Rect target = PixelRect(command);
  // A command narrower or lower than one pixel truncates to 0 and draws nothing.
  if (target.w <= 0 || target.h <= 0) {
    return;
  }
  int width = 0;
  int height = 0;
  SDL_QueryTexture(command.texture, nullptr, nullptr, &width, &height);
  // A texture already at its drawn size is used directly, so only real changes of size cost a
  // scaled copy.
  SDL_Texture* texture = width == target.w && height == target.h
                             ? command.texture
                             : scaled_.At(command.texture, target.w, target.h);
  if (texture == nullptr) {
    return;
  }
  SDL_SetTextureColorMod(texture, command.shade, command.shade, command.shade);
  SDL_RenderCopy(renderer_, texture, nullptr, &target);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
}

// Marks the copy of every plain command in the frame, drawn this time or not, before DropUnused
// removes the unmarked ones. Without the marks, a still picture's copy would be lost and scaled
// anew when something next moved over it.
void SceneDrawer::KeepScaledCopies() {
  // Copies of commands outside this frame's changed areas stay: those still show them.
  for (const Command& command : composing_) {
    if (IsPlainCopy(command)) {
      const SDL_Rect target = PixelRect(command);
      scaled_.Keep(command.texture, target.w, target.h);
    }
  }
  scaled_.DropUnused();
}

void SceneDrawer::DrawWorld(engine::Engine& engine, const Letterbox& box) {
  std::vector<WorldSprite> sprites;
  for (const engine::SpriteRenderer* renderer :
       engine.FindObjectsOfType<engine::SpriteRenderer>()) {
    if (renderer->Enabled() && renderer->GetSprite()) {
      sprites.push_back(
          {renderer, LayerRank(renderer->SortingLayer()), renderer->GetTransform().Position().z});
    }
  }
  // Within a layer and order, farther sprites first: the cards of a hand lie each a little
  // nearer than the one before, so every new card is drawn on top of the fan.
  std::stable_sort(sprites.begin(), sprites.end(), [](const WorldSprite& a, const WorldSprite& b) {
    if (a.layer != b.layer) {
      return a.layer < b.layer;
    }
    if (a.renderer->SortingOrder() != b.renderer->SortingOrder()) {
      return a.renderer->SortingOrder() < b.renderer->SortingOrder();
    }
    return a.depth > b.depth;
  });
  const engine::Screen& screen = engine.GetScreen();
  // With a screen height of 1080 and a camera height of 10, one world unit is 108 pixels.
  const float pixelsPerUnit = static_cast<float>(screen.Height()) / screen.CameraHeight();
  for (const WorldSprite& sprite : sprites) {
    const engine::Transform& transform = sprite.renderer->GetTransform();
    const engine::Vector3 point = screen.WorldToScreenPoint(transform.Position());
    const SDL_FPoint centre = box.ToOutput({point.x, point.y});
    const float width = sprite.renderer->WorldWidth() * pixelsPerUnit;
    const float height = sprite.renderer->WorldHeight() * pixelsPerUnit;
    if (std::abs(width) < 0.5f || std::abs(height) < 0.5f) {
      continue;  // edge-on, halfway through a flip
    }
    const Texture& texture = pictures_.Picture(*sprite.renderer->GetSprite());
    // The rectangle takes absolute sizes because a negative width or height means a mirrored
    // sprite; the sign goes into the flip flags below.
    const SDL_FRect rect{centre.x - std::abs(width) / 2, centre.y - std::abs(height) / 2,
                         std::abs(width), std::abs(height)};
    if (texture.Get() == nullptr) {
      continue;
    }
    Command command;
    command.kind = Command::Kind::Rotated;
    command.texture = texture.Get();
    command.x = rect.x;
    command.y = rect.y;
    command.w = rect.w;
    command.h = rect.h;
    // SDL turns clockwise for positive angles, so the world's rotation changes sign.
    command.angle = -transform.Rotation();
    command.flip = (width < 0 ? SDL_FLIP_HORIZONTAL : 0) | (height < 0 ? SDL_FLIP_VERTICAL : 0);
    Add(command);
  }
}

// Adds up to three commands from back to front: a picture, the hover glow and a label. The first
// shown component of image, field, toggle and button decides the picture, so a control with its
// own image gets no painted frame.
void SceneDrawer::DrawElement(const LaidOutElement& element) {
  const engine::GameObject& object = *element.object;
  const auto* image = object.GetComponent<engine::Image>();
  const auto* button = object.GetComponent<engine::Button>();
  const auto* toggle = object.GetComponent<engine::Toggle>();
  const auto* field = object.GetComponent<engine::InputField>();
  const auto* text = object.GetComponent<engine::Text>();
  // The last condition makes an element with no shown button or toggle count as pressable, which
  // keeps ordinary images from being dimmed.
  const bool pressable = (Shown(button) && button->CanBePressed()) ||
                         (Shown(toggle) && toggle->CanBePressed()) ||
                         !(Shown(button) || Shown(toggle));
  if (Shown(image) && image->GetSprite()) {
    DrawPicture(*image->GetSprite(), element.rect, image->FillAmount(), !pressable);
  } else if (Shown(field)) {
    DrawPicture(Painted("InputFrame"), element.rect, 1.0f, !field->Interactable());
  } else if (Shown(toggle)) {
    DrawPicture(Painted(toggle->IsOn() ? "ToggleOn" : "ToggleOff"), element.rect, 1.0f, !pressable);
  } else if (Shown(button)) {
    DrawPicture(Painted("ButtonFrame"), element.rect, 1.0f, !pressable);
  }
  if (Shown(button) && pressable && button->Hovered()) {
    DrawPicture(Painted("HoverGlow"), element.rect, 1.0f, false);  // lit under the pointer
  }
  if (Shown(field)) {
    // A temporary text carries the field's content with the caret, as the scene's own objects must
    // stay unchanged. Gaining or losing focus changes the line and so shows up as a difference
    // between frames.
    engine::Text shownText;
    const std::string caret = field->IsFocused() ? "|" : "";
    shownText.SetText(field->ShownText() + caret);
    shownText.SetFontSize(text != nullptr ? text->FontSize() : 24.0f);
    DrawLabel(shownText, element.rect, element.pixelsPerUnit, kFieldInk, false);
  } else if (Shown(text)) {
    DrawLabel(*text, element.rect, element.pixelsPerUnit, kLabelColor, Shown(toggle));
  }
}

void SceneDrawer::DrawPicture(const engine::Sprite& sprite, const SDL_FRect& rect, float fill,
                              bool dim) {
  if (rect.w <= 0 || rect.h <= 0 || fill <= 0.0f) {
    return;
  }
  const Texture& texture = pictures_.Picture(sprite);
  if (texture.Get() == nullptr) {
    return;
  }
  Command command;
  command.texture = texture.Get();
  command.shade = dim ? kDimmed : 255;
  command.x = rect.x;
  command.y = rect.y;
  command.w = rect.w;
  command.h = rect.h;
  // A full picture skips both branches and stays a whole-texture copy, even if its kind fills
  // radially.
  if (fill < 1.0f && PicturePainter::FillsRadially(sprite.name)) {
    command.kind = Command::Kind::Radial;
    command.fill = fill;
  } else if (fill < 1.0f) {
    // Source and target shrink by the same share, so the picture is cut and not squeezed: at fill
    // 0.25 a 200 pixel wide texture in a 100 pixel rectangle gives 50 source columns drawn 25
    // wide. At least one column is taken, because 0 would mean the whole texture.
    command.sourceW =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(texture.width) * fill)));
    command.sourceH = texture.height;
    command.w = rect.w * fill;
  }
  Add(command);
}

void SceneDrawer::DrawRadial(SDL_Texture* texture, const SDL_FRect& rect, float fill) {
  // A fan of triangles from the centre, sweeping clockwise from twelve o'clock.
  const int segments = std::max(2, static_cast<int>(std::ceil(96.0f * fill)));
  const float sweep = 2.0f * std::numbers::pi_v<float> * fill;
  std::vector<SDL_Vertex> vertices;
  vertices.reserve(static_cast<std::size_t>(segments) + 2);
  const SDL_Color white{255, 255, 255, 255};
  const auto at = [&](float u, float v) {
    return SDL_Vertex{{rect.x + u * rect.w, rect.y + v * rect.h}, white, {u, v}};
  };
  vertices.push_back(at(0.5f, 0.5f));
  for (int k = 0; k <= segments; ++k) {
    const float angle = sweep * static_cast<float>(k) / static_cast<float>(segments);
    const float dx = std::sin(angle);
    const float dy = -std::cos(angle);
    // Out along the ray to the picture's edge, so the ring inside it is wholly covered.
    const float reach = 0.5f / std::max(std::abs(dx), std::abs(dy));
    vertices.push_back(at(0.5f + reach * dx, 0.5f + reach * dy));
  }
  std::vector<int> indices;
  for (int k = 1; k <= segments; ++k) {
    // Vertex 0 is the centre and edge points start at 1, so the last triangle ends at segments +
    // 1, the last vertex.
    indices.insert(indices.end(), {0, k, k + 1});
  }
  SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
}

void SceneDrawer::DrawLabel(const engine::Text& text, const SDL_FRect& rect, float pixelsPerUnit,
                            Color color, bool besideBox) {
  // The font size is converted to output pixels before the line is made, so the command can use
  // the texture's own size and needs no scaling.
  const int size = std::max(1, static_cast<int>(std::lround(text.FontSize() * pixelsPerUnit)));
  const int wrapWidth = static_cast<int>(std::lround(text.WrapWidth() * pixelsPerUnit));
  const Texture& line = text_.Line(text.Runs(), size, color, wrapWidth);
  if (line.Get() == nullptr) {
    return;
  }
  const float width = static_cast<float>(line.width);
  const float height = static_cast<float>(line.height);
  // A toggle's label starts a quarter of the box height past its right edge: a 30 x 30 box at x =
  // 100 puts it at 137.5. Other labels are centred and stick out equally on both sides if wider
  // than the rectangle.
  const float left = besideBox ? rect.x + rect.w + rect.h / 4 : rect.x + (rect.w - width) / 2;
  Command command;
  command.texture = line.Get();
  command.x = left;
  command.y = rect.y + (rect.h - height) / 2;
  command.w = width;
  command.h = height;
  Add(command);
}

}  // namespace render
