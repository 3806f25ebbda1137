// Draws one frame of the active scene into the letterbox: the felt, then the world's
// sprites through the camera (by sorting layer, then order within the layer, then tree
// order), then the screen elements as the layout places them. Reads the object tree and
// never changes it. Owns the pictures and text textures it made for its renderer.
#pragma once

#include "engine/Engine.h"
#include "render/Letterbox.h"
#include "render/PictureBook.h"
#include "render/ScreenLayout.h"
#include "render/TextPainter.h"

#include <SDL.h>

#include <string_view>

namespace render {

class FontBook;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, FontBook& fonts);

  void Draw(engine::Engine& engine, const Letterbox& box, const ScreenLayout& layout);
  TextPainter& Text() { return text_; }
  PictureBook& Pictures() { return pictures_; }

  // Layers draw in this order; a layer not named here draws with "Default".
  static int LayerRank(std::string_view layer);

 private:
  void DrawWorld(engine::Engine& engine, const Letterbox& box);
  void DrawElement(const LaidOutElement& element);
  // Draws the share `fill` of the picture: clockwise from the top for radial pictures,
  // from the left for the others. `dim` draws it greyed, as for a control that is off.
  void DrawPicture(const std::string& spriteName, const SDL_FRect& rect, float fill, bool dim);
  void DrawRadial(const Texture& texture, const SDL_FRect& rect, float fill);
  void DrawLabel(const engine::Text& text, const SDL_FRect& rect, float pixelsPerUnit, Color color,
                 bool besideBox);

  SDL_Renderer* renderer_;
  PictureBook pictures_;
  TextPainter text_;
};

}  // namespace render
