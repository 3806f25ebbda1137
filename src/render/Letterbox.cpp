/*
 * Computes the centred table rectangle and converts points to and from it, flipping y around its
 * bottom edge.
 */
#include "render/Letterbox.h"

#include <algorithm>

namespace render {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight) {
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  Letterbox box;
  // Compared in integers so an exact fit gets no one-pixel bar from rounding.
  if (static_cast<long>(outputWidth) * kAspectHeight >
      static_cast<long>(outputHeight) * kAspectWidth) {
    box.area.h = outputHeight;
    // A 1000 by 480 output gives w 800 and bars of 100 at the sides.
    box.area.w = std::max(1, outputHeight * kAspectWidth / kAspectHeight);
  } else {
    box.area.w = outputWidth;
    // An 800 by 600 output gives h 480 and y 60; a width of 1 would divide to 0, hence the
    // minimum.
    box.area.h = std::max(1, outputWidth * kAspectHeight / kAspectWidth);
  }
  box.area.x = (outputWidth - box.area.w) / 2;
  box.area.y = (outputHeight - box.area.h) / 2;
  return box;
}

SDL_FPoint Letterbox::ToScreen(SDL_FPoint output) const {
  // With y 60 and h 480, output y 540 becomes 0 and 60 becomes 480.
  return {output.x - static_cast<float>(area.x), static_cast<float>(area.y + area.h) - output.y};
}

SDL_FPoint Letterbox::ToOutput(SDL_FPoint screen) const {
  return {screen.x + static_cast<float>(area.x), static_cast<float>(area.y + area.h) - screen.y};
}

}  // namespace render
