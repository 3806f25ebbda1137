// Draws one frame of the active scene into the letterbox: the felt, then the world's
// sprites through the camera (by sorting layer, then order within the layer, then tree
// order), then the screen elements as the layout places them. A frame is first composed
// as a list of draw commands, so that a frame showing exactly what the last one showed need
// not be drawn or presented again (a waiting table then costs the rasterizer nothing).
// Reads the object tree and never changes it. Owns the pictures and text textures it made
// for its renderer.
#pragma once

#include "engine/Engine.h"
#include "render/Letterbox.h"
#include "render/PictureBook.h"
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
  // Draws the frame last composed.
  void Execute();
  // The next composed frame counts as changed: the window's picture may have been lost.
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

  SDL_Renderer* renderer_;
  PictureBook pictures_;
  TextPainter text_;
  std::vector<Command> composing_;
  std::vector<Command> drawn_;
  SDL_Rect clip_{};
  std::size_t firstClipped_ = 0;  // the commands from here on are clipped to the table
  SDL_Rect drawnClip_{};
  std::size_t drawnFirstClipped_ = 0;
  std::size_t drawnTextGeneration_ = 0;
  bool drawnValid_ = false;
};

}  // namespace render
