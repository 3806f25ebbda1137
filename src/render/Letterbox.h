// Where the table sits inside the window: the largest rectangle of the table's shape
// (800 by 480) that fits, centred, with bars on the other sides. All drawing and hit
// testing happen inside it, and the engine's screen size is its size.
#pragma once

#include <SDL.h>

namespace render {

struct Letterbox {
  static constexpr int kAspectWidth = 800;
  static constexpr int kAspectHeight = 480;

  SDL_Rect area{0, 0, kAspectWidth, kAspectHeight};  // output pixels, y down

  static Letterbox Fit(int outputWidth, int outputHeight);
  // A point of the output (y down) as the engine's screen sees it (from the bottom-left).
  SDL_FPoint ToScreen(SDL_FPoint output) const;
  // A point of the engine's screen (from the bottom-left) in output pixels (y down).
  SDL_FPoint ToOutput(SDL_FPoint screen) const;
};

}  // namespace render
