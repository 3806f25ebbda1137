// A picture being painted in memory: anti-aliased shapes (circles, rings and their
// sectors, rounded rectangles, polygons) and text blended over what is there. The picture
// book paints every card, chip and frame with it before turning them into textures. Owns
// its surface; never touches the window.
#pragma once

#include "render/Color.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace render {

class FontBook;

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);  // pixels, transparent at first

  int Width() const { return width_; }
  int Height() const { return height_; }
  SDL_Surface* Surface() const { return surface_.get(); }
  Color PixelAt(int x, int y) const;

  void Fill(Color color);
  // Shapes in pixels, y down; edges are blended over one pixel.
  void FillCircle(Point centre, float radius, Color color);
  void FillRing(Point centre, float outer, float inner, Color color);
  // The part of a ring between two angles (degrees clockwise from twelve o'clock).
  void FillRingSector(Point centre, float outer, float inner, float fromDegrees, float toDegrees,
                      Color color);
  void FillRoundedRect(float left, float top, float width, float height, float radius, Color color);
  void FillPolygon(const std::vector<Point>& corners, Color color);
  // A vertical gradient inside a rounded rectangle, top colour to bottom colour.
  void FillRoundedGradient(float left, float top, float width, float height, float radius,
                           Color topColor, Color bottomColor);
  // A smooth radial gradient over the whole picture: `inner` at the centre, `outer` from
  // `radius` outwards.
  void FillRadialGradient(Point centre, float radius, Color inner, Color outer);
  // Text centred on the point, in DejaVu Sans at `size` pixels.
  void DrawText(FontBook& fonts, const char* utf8, Point centre, int size, bool bold, Color color);

 private:
  // Calls `coverage` for every pixel of the box and blends `color` by what it returns
  // (0 to 1 of the pixel covered).
  void Paint(float left, float top, float right, float bottom,
             const std::function<float(float, float)>& coverage,
             const std::function<Color(float, float)>& colorAt);
  void Blend(int x, int y, Color color, float coverage);

  int width_;
  int height_;
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface_;
};

}  // namespace render
