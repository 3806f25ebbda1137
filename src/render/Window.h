// The game's window and its renderer: opened resizable at the table's shape, it keeps the
// letterbox of the table inside whatever size the player gives it and hands that size to
// the engine's screen. It also takes screenshots of what was drawn last. Owns the video
// side of SDL for its lifetime; one per program.
#pragma once

#include "engine/Screen.h"
#include "render/Letterbox.h"

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace render {

class Window {
 public:
  // Opens the window; on failure `error` says why and nullptr is returned. A width or
  // height of 0 fits the window to the desktop (FitToDesktop).
  static std::unique_ptr<Window> Open(const std::string& title, int width, int height,
                                      std::string& error);
  // The window size that suits the desktop: most of the usable height of the first display
  // at the table's shape, narrowed to fit the display's width; the table's own size when the
  // desktop cannot say. Needs SDL's video started.
  static SDL_Point FitToDesktop();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Window* Handle() const { return window_; }
  const Letterbox& Box() const { return box_; }
  // Reads the drawable size again (after a resize) and gives the letterbox to the screen.
  void UpdateSize(engine::Screen& screen);
  // A point of the window (as mouse events give it) in output pixels.
  SDL_FPoint WindowToOutput(int x, int y) const;
  SDL_Point OutputToWindow(SDL_FPoint output) const;
  // Waiting for the display between frames keeps moving pictures smooth and the CPU cool.
  void SetVsync(bool on);
  // Writes what is drawn now (before it is presented) to a PNG file.
  bool SavePng(const std::filesystem::path& file) const;
  // Shows what was drawn. The software renderer draws into the window's own buffer, so only
  // the `areas` that were drawn again (output pixels) are sent to the display; other
  // renderers show the whole frame.
  void Present(const std::vector<SDL_Rect>& areas);

 private:
  Window(SDL_Window* window, SDL_Renderer* renderer, bool software)
      : window_(window), renderer_(renderer), software_(software) {}
  // Sleeps until the display's next refresh after the last present, as a vsync would.
  void WaitForRefresh();

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  bool software_;           // SDL's software renderer, drawing into the window's buffer
  Uint64 nextRefresh_ = 0;  // SDL ticks (milliseconds) of the next refresh to wait for
  Letterbox box_;
  SDL_Point output_{Letterbox::kAspectWidth, Letterbox::kAspectHeight};
  SDL_Point windowSize_{Letterbox::kAspectWidth, Letterbox::kAspectHeight};
  bool vsync_ = false;
};

}  // namespace render
