// The smallest window program the game's window is measured against: it opens an SDL2
// window the way the game does, clears it, presents one frame, writes that frame to a PNG
// with SDL2_image and exits. It also prints the heap in use before it closes the window.
#include <SDL.h>
#include <SDL_image.h>
#include <malloc.h>

#include <cstdio>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

int Fail(const char* what) {
  std::fprintf(stderr, "minimal-window: %s: %s\n", what, SDL_GetError());
  return 1;
}

// Reads the frame before presenting it: after a present the back buffer's content is undefined.
bool SaveFrame(SDL_Renderer* renderer, const char* file) {
  SDL_Surface* shot =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  const bool saved = shot != nullptr &&
                     SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                          shot->pitch) == 0 &&
                     IMG_SavePNG(shot, file) == 0;
  SDL_FreeSurface(shot);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: minimal-window FRAME.png\n");
    return 2;
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    return Fail("no display");
  }
  SDL_Window* window = SDL_CreateWindow("minimal", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kWidth, kHeight, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer =
      window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer == nullptr) {
    return Fail("no window");
  }
  SDL_SetRenderDrawColor(renderer, 0, 96, 48, 255);
  SDL_RenderClear(renderer);
  const bool saved = SaveFrame(renderer, argv[1]);
  SDL_RenderPresent(renderer);
  const struct mallinfo2 heap = mallinfo2();
  std::fprintf(stderr, "heap in use: %zu bytes\n", heap.uordblks + heap.hblkhd);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return saved ? 0 : Fail("the frame was not written");
}
