/*
 * Draws antialiased shapes and text into an RGBA surface in memory, one pixel at a time. Each
 * shape hands Paint a bounding box and two functions, one for how much of a pixel is covered and
 * one for its colour; Paint walks the box and passes covered pixels to Blend. Coverage comes from
 * the signed distance to the shape's edge, negative inside. DrawText skips Paint and blends the
 * pixels of a rendered text surface directly. If the surface could not be created, drawing calls
 * do nothing and PixelAt reads transparent black.
 */
#include "render/PixelCanvas.h"

#include "render/FontBook.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace render {
namespace {

// Turns a signed distance into a soft edge one pixel wide: 1 from half a pixel inside, 0.5 on the
// edge itself, 0 from half a pixel outside.
float EdgeCoverage(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Signed distance to the edge, folded into one quadrant by the absolute values. For a 100 by 40
// rectangle at the origin with radius 10, the point (100, 0) has qx = qy = 10 and gives 14.1 - 10
// = 4.1, outside the rounded corner. The radius must not exceed half the shorter side;
// FillRoundedGradient sees to that.
float RoundedRectDistance(float x, float y, float left, float top, float width, float height,
                          float radius) {
  const float halfWidth = width / 2;
  const float halfHeight = height / 2;
  const float qx = std::abs(x - (left + halfWidth)) - (halfWidth - radius);
  const float qy = std::abs(y - (top + halfHeight)) - (halfHeight - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Degrees clockwise from twelve o'clock, 0 to 360, with y pointing down.
float ClockAngle(Point centre, float x, float y) {
  // Passing x first and the upward distance second puts zero at the top and makes angles grow
  // clockwise; atan2 gives the left half as negative, which is shifted into 180 to 360.
  const float degrees = std::atan2(x - centre.x, centre.y - y) * 180.0f / std::numbers::pi_v<float>;
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

}  // namespace

// Sizes below 1 are raised to 1. The surface is created from the members width_ and height_, so
// they must be declared before surface_ in the class. RGBA32 fixes the byte order as red, green,
// blue, alpha on every machine, which the pixel[0] to pixel[3] accesses depend on.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32),
               &SDL_FreeSurface) {
  Fill({0, 0, 0, 0});
}

Color PixelCanvas::PixelAt(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) {
    return {0, 0, 0, 0};
  }
  // Rows are stepped by pitch, since a surface may pad its rows beyond width times 4 bytes.
  const auto* row =
      static_cast<const std::uint8_t*>(surface_->pixels) + std::ptrdiff_t{y} * surface_->pitch;
  const std::uint8_t* pixel = row + std::ptrdiff_t{x} * 4;
  return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

// Overwrites all four channels without blending, so it can also make pixels transparent again.
void PixelCanvas::Fill(Color color) {
  if (!surface_) {
    return;
  }
  for (int y = 0; y < height_; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface_->pixels) + std::ptrdiff_t{y} * surface_->pitch;
    for (int x = 0; x < width_; ++x) {
      std::uint8_t* pixel = row + std::ptrdiff_t{x} * 4;
      pixel[0] = color.r;
      pixel[1] = color.g;
      pixel[2] = color.b;
      pixel[3] = color.a;
    }
  }
}

// Lays a colour over a pixel with straight, not premultiplied, alpha. It checks neither the
// surface nor the position, so callers must clip first, as Paint and DrawText do.
void PixelCanvas::Blend(int x, int y, Color color, float coverage) {
  auto* pixel = static_cast<std::uint8_t*>(surface_->pixels) + std::ptrdiff_t{y} * surface_->pitch +
                std::ptrdiff_t{x} * 4;
  if (coverage >= 1.0f && color.a == 255) {
    pixel[0] = color.r;  // opaque and fully covered: the colour replaces what is below
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = 255;
    return;
  }
  const float source = coverage * static_cast<float>(color.a) / 255.0f;
  const float below = static_cast<float>(pixel[3]) / 255.0f;
  const float alpha = source + below * (1.0f - source);
  // Both layers are fully transparent here, and the division by alpha below would be by zero.
  if (alpha <= 0.0f) {
    return;
  }
  const std::uint8_t channels[3] = {color.r, color.g, color.b};
  for (int k = 0; k < 3; ++k) {
    // Dividing by the resulting alpha keeps colours pure on transparent ground: half-covered white
    // over nothing gives 255 * 0.5 / 0.5 = 255 at alpha 0.5, not grey.
    const float mixed = (static_cast<float>(channels[k]) * source +
                         static_cast<float>(pixel[k]) * below * (1.0f - source)) /
                        alpha;
    pixel[k] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 255.0f));
  }
  pixel[3] = static_cast<std::uint8_t>(std::clamp(alpha * 255.0f, 0.0f, 255.0f));
}

void PixelCanvas::Paint(float left, float top, float right, float bottom,
                        const std::function<float(float, float)>& coverage,
                        const std::function<Color(float, float)>& colorAt) {
  if (!surface_) {
    return;
  }
  // The box is widened by a pixel on each side because soft edges reach half a pixel beyond the
  // shape, then clipped to the canvas. Shapes may therefore lie partly or wholly outside; for the
  // latter the loops do not run.
  const int fromX = std::max(0, static_cast<int>(std::floor(left)) - 1);
  const int fromY = std::max(0, static_cast<int>(std::floor(top)) - 1);
  const int toX = std::min(width_, static_cast<int>(std::ceil(right)) + 1);
  const int toY = std::min(height_, static_cast<int>(std::ceil(bottom)) + 1);
  for (int y = fromY; y < toY; ++y) {
    for (int x = fromX; x < toX; ++x) {
      // Shapes are sampled at the pixel's centre, so a rectangle with whole-number sides gets
      // crisp edges: its outermost pixels lie 0.5 inside and are fully covered.
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      if (const float covered = coverage(px, py); covered > 0.0f) {
        Blend(x, y, colorAt(px, py), covered);
      }
    }
  }
}

void PixelCanvas::FillCircle(Point centre, float radius, Color color) {
  Paint(
      centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius,
      [=](float x, float y) {
        const float squared = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
        if (squared > (radius + 1.0f) * (radius + 1.0f)) {
          return 0.0f;  // the box's corners lie outside: no root needed
        }
        return EdgeCoverage(std::sqrt(squared) - radius);
      },
      [color](float, float) { return color; });
}

void PixelCanvas::FillRing(Point centre, float outer, float inner, Color color) {
  FillRingSector(centre, outer, inner, 0.0f, 360.0f, color);
}

void PixelCanvas::FillRingSector(Point centre, float outer, float inner, float fromDegrees,
                                 float toDegrees, Color color) {
  // A full turn needs no angle test, which is how FillRing uses this method.
  const bool whole = toDegrees - fromDegrees >= 360.0f;
  Paint(
      centre.x - outer, centre.y - outer, centre.x + outer, centre.y + outer,
      [=](float x, float y) {
        // Most of the box lies well inside or outside the ring: decided without a root.
        const float squared = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
        const float reach = outer + 1.0f;
        // Without the lower bound an inner radius of 0 would give -1, whose square is 1, and
        // pixels within a pixel of the centre would be left out.
        const float hole = std::max(inner - 1.0f, 0.0f);
        if (squared > reach * reach || squared < hole * hole) {
          return 0.0f;
        }
        const float distance = std::sqrt(squared);
        const float radial =
            std::min(EdgeCoverage(distance - outer), EdgeCoverage(inner - distance));
        if (whole || radial <= 0.0f) {
          return radial;
        }
        float angle = ClockAngle(centre, x, y);
        // Lets a sector cross twelve o'clock. From 280 to 440, a pixel at 30 degrees becomes 390
        // and is painted, while one at 100 becomes 460 and is not. One turn is added at most, so
        // fromDegrees should lie between 0 and 360.
        if (angle < fromDegrees) {
          angle += 360.0f;
        }
        // Only the round edges are softened; the two straight ends of a sector are cut hard.
        return angle <= toDegrees ? radial : 0.0f;
      },
      [color](float, float) { return color; });
}

void PixelCanvas::FillRadialGradient(Point centre, float radius, Color inner, Color outer) {
  Paint(
      0, 0, static_cast<float>(width_), static_cast<float>(height_),
      [](float, float) { return 1.0f; },
      [=](float x, float y) {
        // The square of the share is the squared distance over the squared radius: no root.
        const float squared = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
        // Halfway out the share is 0.25, so the inner colour holds longer than in a linear
        // gradient. The radius must not be zero.
        return inner.Mix(outer, std::min(squared / (radius * radius), 1.0f));
      });
}

void PixelCanvas::FillRoundedRect(float left, float top, float width, float height, float radius,
                                  Color color) {
  FillRoundedGradient(left, top, width, height, radius, color, color);
}

void PixelCanvas::FillRoundedGradient(float left, float top, float width, float height,
                                      float radius, Color topColor, Color bottomColor) {
  // Keeps the corners from overlapping when a large radius is given. The sides must not be
  // negative, since std::clamp needs its upper bound at or above the lower one.
  radius = std::clamp(radius, 0.0f, std::min(width, height) / 2);
  Paint(
      left, top, left + width, top + height,
      [=](float x, float y) {
        return EdgeCoverage(RoundedRectDistance(x, y, left, top, width, height, radius));
      },
      [=](float, float y) {
        return topColor.Mix(bottomColor, std::clamp((y - top) / height, 0.0f, 1.0f));
      });
}

void PixelCanvas::FillPolygon(const std::vector<Point>& corners, Color color) {
  if (corners.size() < 3) {
    return;
  }
  float left = corners[0].x;
  float right = left;
  float top = corners[0].y;
  float bottom = top;
  for (const Point& corner : corners) {
    left = std::min(left, corner.x);
    right = std::max(right, corner.x);
    top = std::min(top, corner.y);
    bottom = std::max(bottom, corner.y);
  }
  // Even-odd inside test, softened by the distance to the nearest edge.
  Paint(
      left, top, right, bottom,
      [&corners](float x, float y) {
        bool inside = false;
        float nearest = 1e9f;
        // j trails i and starts at the last corner, so the edge that closes the polygon is
        // included.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
          const Point a = corners[i];
          const Point b = corners[j];
          // Counts edges crossed by a ray to the right. The unequal comparison counts a shared
          // corner once and skips level edges, so b.y - a.y is never zero in the division.
          if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
          }
          const float dx = b.x - a.x;
          const float dy = b.y - a.y;
          const float lengthSquared = dx * dx + dy * dy;
          // The nearest point of the edge as a share from a to b, held to the segment's ends. Two
          // equal corners give a length of zero and are treated as a point.
          const float t =
              lengthSquared > 0.0f
                  ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / lengthSquared, 0.0f, 1.0f)
                  : 0.0f;
          nearest = std::min(nearest, std::hypot(x - (a.x + t * dx), y - (a.y + t * dy)));
        }
        return EdgeCoverage(inside ? -nearest : nearest);
      },
      [color](float, float) { return color; });
}

void PixelCanvas::DrawText(FontBook& fonts, const char* utf8, Point centre, int size, bool bold,
                           Color color) {
  TTF_Font* font = fonts.Font(size, bold);
  if (font == nullptr || surface_ == nullptr || utf8 == nullptr || *utf8 == '\0') {
    return;
  }
  SDL_Surface* text = TTF_RenderUTF8_Blended(font, utf8, {color.r, color.g, color.b, color.a});
  if (text == nullptr) {
    return;
  }
  // Blended text is straight-alpha ARGB; each of its pixels is blended over the picture.
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(text, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(text);
  if (converted == nullptr) {
    return;
  }
  // Places the text surface so that its middle falls on the given point: 50 pixels wide around x
  // 64 starts at 39.
  const int left = static_cast<int>(std::lround(centre.x - static_cast<float>(converted->w) / 2));
  const int top = static_cast<int>(std::lround(centre.y - static_cast<float>(converted->h) / 2));
  for (int y = 0; y < converted->h; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(converted->pixels) + std::ptrdiff_t{y} * converted->pitch;
    for (int x = 0; x < converted->w; ++x) {
      const int tx = left + x;
      const int ty = top + y;
      const std::uint8_t* pixel = row + std::ptrdiff_t{x} * 4;
      // Blend does no bounds check, so text that runs over the canvas is clipped here.
      if (pixel[3] != 0 && tx >= 0 && ty >= 0 && tx < width_ && ty < height_) {
        // The text pixel's alpha goes in as coverage with the colour at 255, so it is applied just
        // once.
        Blend(tx, ty, {pixel[0], pixel[1], pixel[2], 255}, static_cast<float>(pixel[3]) / 255.0f);
      }
    }
  }
  SDL_FreeSurface(converted);
}

}  // namespace render
