#include "render/Window.h"

#include "engine/Log.h"

#include <SDL_image.h>
#include <algorithm>

#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace render {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // the GL_RENDERER name of glGetString

// Linux lists every graphics device that can draw under /dev/dri.
bool HasGraphicsDevice() {
  std::error_code error;
  return std::filesystem::exists("/dev/dri", error);
}

// Whether an OpenGL renderer runs on a software rasterizer (Mesa's llvmpipe or softpipe).
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name) != "opengl") {
    return false;
  }
  using GetString = const unsigned char* (*)(unsigned);
  auto* getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
  if (name == nullptr) {
    return false;
  }
  const std::string_view rasterizer(reinterpret_cast<const char*>(name));
  return rasterizer.find("llvmpipe") != std::string_view::npos ||
         rasterizer.find("softpipe") != std::string_view::npos ||
         rasterizer.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

SDL_Point Window::FitToDesktop() {
  constexpr double kShareOfHeight = 0.85;  // room for the desktop's panels and the title bar
  constexpr double kShareOfWidth = 0.95;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    return {Letterbox::kAspectWidth, Letterbox::kAspectHeight};
  }
  const double aspect = static_cast<double>(Letterbox::kAspectWidth) / Letterbox::kAspectHeight;
  double height = usable.h * kShareOfHeight;
  if (height * aspect > usable.w * kShareOfWidth) {
    height = usable.w * kShareOfWidth / aspect;
  }
  const int fittedHeight = std::max(static_cast<int>(height), Letterbox::kAspectHeight / 2);
  return {static_cast<int>(fittedHeight * aspect), fittedHeight};
}

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height,
                                     std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open a window on: ") + SDL_GetError();
    return nullptr;
  }
  if (width <= 0 || height <= 0) {
    const SDL_Point fitted = FitToDesktop();
    width = fitted.x;
    height = fitted.y;
  }
  SDL_Window* window =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window == nullptr) {
    error = std::string("the window did not open: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // Without a graphics device OpenGL could only be emulated on the processor, so the
  // software renderer is taken at once and the emulator is never loaded.
  SDL_Renderer* renderer =
      HasGraphicsDevice() ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
  if (renderer != nullptr && DrawsOnTheProcessor(renderer)) {
    // OpenGL emulated on the processor (a virtual display, no graphics driver) costs more
    // time and memory than SDL's own software renderer, which does the same job directly.
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  if (renderer == nullptr) {
    // No graphics driver (a virtual display): draw in software instead, into the window's
    // own frame buffer rather than one that SDL would keep in an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer == nullptr) {
    error = std::string("no renderer for the window: ") + SDL_GetError();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  engine::Log().info("window {}x{} drawn with the {} renderer", width, height, info.name);
  const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return std::unique_ptr<Window>(new Window(window, renderer, software));
}

Window::~Window() {
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize(engine::Screen& screen) {
  SDL_GetRendererOutputSize(renderer_, &output_.x, &output_.y);
  SDL_GetWindowSize(window_, &windowSize_.x, &windowSize_.y);
  box_ = Letterbox::Fit(output_.x, output_.y);
  screen.SetSize(box_.area.w, box_.area.h);
}

SDL_FPoint Window::WindowToOutput(int x, int y) const {
  const float sx =
      windowSize_.x > 0 ? static_cast<float>(output_.x) / static_cast<float>(windowSize_.x) : 1.0f;
  const float sy =
      windowSize_.y > 0 ? static_cast<float>(output_.y) / static_cast<float>(windowSize_.y) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

SDL_Point Window::OutputToWindow(SDL_FPoint output) const {
  const float sx =
      output_.x > 0 ? static_cast<float>(windowSize_.x) / static_cast<float>(output_.x) : 1.0f;
  const float sy =
      output_.y > 0 ? static_cast<float>(windowSize_.y) / static_cast<float>(output_.y) : 1.0f;
  return {static_cast<int>(std::lround(output.x * sx)),
          static_cast<int>(std::lround(output.y * sy))};
}

void Window::SetVsync(bool on) {
  if (on != vsync_) {
    vsync_ = on;
    // The software renderer's present is bypassed, so its pace is kept here.
    if (!software_) {
      SDL_RenderSetVSync(renderer_, on ? 1 : 0);
    }
  }
}

void Window::Present(const std::vector<SDL_Rect>& areas) {
  if (!software_) {
    SDL_RenderPresent(renderer_);
    return;
  }
  SDL_RenderFlush(renderer_);
  if (SDL_UpdateWindowSurfaceRects(window_, areas.data(), static_cast<int>(areas.size())) != 0) {
    engine::Log().warn("cannot show the changed areas ({}); showing the whole frame",
                       SDL_GetError());
    SDL_RenderPresent(renderer_);
  }
  if (vsync_) {
    WaitForRefresh();
  }
}

void Window::WaitForRefresh() {
  constexpr int kUsualRate = 60;  // Hz, when the display does not say
  SDL_DisplayMode mode{};
  const int rate = SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0
                       ? mode.refresh_rate
                       : kUsualRate;
  const Uint64 interval = 1000 / static_cast<Uint64>(rate);
  Uint64 now = SDL_GetTicks64();
  if (now < nextRefresh_) {
    SDL_Delay(static_cast<Uint32>(nextRefresh_ - now));
    now = SDL_GetTicks64();
  }
  // A frame later than a whole refresh starts the count again instead of hurrying after it.
  nextRefresh_ = now >= nextRefresh_ + interval ? now + interval : nextRefresh_ + interval;
}

bool Window::SavePng(const std::filesystem::path& file) const {
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> shot(
      SDL_CreateRGBSurfaceWithFormat(0, output_.x, output_.y, 32, SDL_PIXELFORMAT_RGBA32),
      &SDL_FreeSurface);
  if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                    shot->pitch) != 0) {
    engine::Log().error("cannot read the window for {}: {}", file.string(), SDL_GetError());
    return false;
  }
  if (IMG_SavePNG(shot.get(), file.c_str()) != 0) {
    engine::Log().error("cannot write {}: {}", file.string(), IMG_GetError());
    return false;
  }
  engine::Log().info("screenshot written to {}", file.string());
  return true;
}

}  // namespace render
