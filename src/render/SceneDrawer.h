// Draws one frame of the active scene into the letterbox: the felt, then the world's
// sprites through the camera (by sorting layer, then order within the layer, then tree
// order), then the screen elements as the layout places them. A frame is first composed
// as a list of draw commands and compared with the last one drawn: an unchanged frame is
// neither drawn nor presented (a waiting table then costs the rasterizer nothing), and on a
// software renderer, whose picture stays between frames, only the areas that changed are
// drawn again. Reads the object tree and never changes it. Owns the pictures and text
// textures it made for its renderer.
#pragma once

#include "engine/Engine.h"
#include "render/DirtyRegion.h"
#include "render/Letterbox.h"
#include "render/PictureBook.h"
#include "render/ScaledPictures.h"
#include "render/ScreenLayout.h"
#include "render/TextPainter.h"

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace render {

class FontBook;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, FontBook& fonts);

  // Composes the frame; true when it differs from the frame last drawn (or none was drawn).
  bool Compose(engine::Engine& engine, const Letterbox& box, const ScreenLayout& layout);
  // Draws the frame last composed: on a software renderer only the areas that changed,
  // otherwise all of it.
  void Execute();
  // The output areas the last Execute drew, for presenting just those.
  const std::vector<SDL_Rect>& DrawnAreas() const { return dirty_.Rects(); }
  // Whether the renderer's picture stays between frames (a software renderer), so a frame
  // that changes nothing leaves it intact for a screenshot.
  bool KeepsFrame() const { return software_; }
  // The next composed frame is drawn whole: the window's picture may have been lost.
  void Invalidate() { drawnValid_ = false; }
  TextPainter& Text() { return text_; }
  PictureBook& Pictures() { return pictures_; }

  // Layers draw in this order; a layer not named here draws with "Default".
  static int LayerRank(std::string_view layer);

 private:
  void DrawWorld(engine::Engine& engine, const Letterbox& box);
  void DrawElement(const LaidOutElement& element);
  // Draws the share `fill` of the picture: clockwise from the top for radial pictures,
  // from the left for the others. `dim` draws it greyed, as for a control that is off.
  void DrawPicture(const engine::Sprite& sprite, const SDL_FRect& rect, float fill, bool dim);
  void DrawRadial(SDL_Texture* texture, const SDL_FRect& rect, float fill);
  void DrawLabel(const engine::Text& text, const SDL_FRect& rect, float pixelsPerUnit, Color color,
                 bool besideBox);

  // One textured quad of the frame, compared field by field with the last frame's.
  struct Command {
    enum class Kind { Copy, Rotated, Radial };
    Kind kind = Kind::Copy;
    bool clipped = true;  // to the table; only the felt fills the letterbox unclipped
    SDL_Texture* texture = nullptr;
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;  // all 0: the whole texture
    float x = 0, y = 0, w = 0, h = 0;
    double angle = 0.0;
    int flip = SDL_FLIP_NONE;
    std::uint8_t shade = 255;
    float fill = 1.0f;  // the swept share of a radial picture

    friend bool operator==(const Command&, const Command&) = default;
  };
  void Add(Command command) { composing_.push_back(command); }
  void Run(const Command& command);
  // Finds the areas where the composed frame differs from the one drawn.
  void FindChanges();
  // Grows the changed areas over every command they touch that must be drawn whole.
  void SpreadOverWholeDraws();
  void DrawWhole();
  void DrawArea(const SDL_Rect& area);
  // The output pixels the command may touch.
  static SDL_Rect Bounds(const Command& command);
  // On the software renderer: a copy without rotation, flip or cut, drawn unscaled (from a
  // copy scaled to its size), so a clipped draw gives exactly the pixels of an unclipped one.
  static bool IsPlainCopy(const Command& command);
  void RunPlainCopy(const Command& command);
  // The pixels the software renderer covers for a command's rectangle (it cuts off fractions).
  static SDL_Rect PixelRect(const Command& command);
  void KeepScaledCopies();

  SDL_Renderer* renderer_;
  bool software_;
  PictureBook pictures_;
  TextPainter text_;
  ScaledPictures scaled_;
  std::vector<Command> composing_;
  std::vector<Command> drawn_;
  SDL_Rect output_{};
  SDL_Rect clip_{};
  SDL_Rect drawnOutput_{};
  SDL_Rect drawnClip_{};
  std::size_t drawnTextGeneration_ = 0;
  bool drawnValid_ = false;
  DirtyRegion dirty_;
};

}  // namespace render
