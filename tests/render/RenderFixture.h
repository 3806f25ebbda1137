// What the renderer's tests share: the fonts of the system and a software renderer on a
// surface in memory, so pictures and layouts are made without a display.
#pragma once

#include "render/FontBook.h"
#include "render/TextPainter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace render::testing {

class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture()
      : target_(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32),
                &SDL_FreeSurface),
        renderer_(SDL_CreateSoftwareRenderer(target_.get()), &SDL_DestroyRenderer) {
    std::string error;
    fonts_ = FontBook::Open(FontBook::SystemFontFolders(), error);
    EXPECT_NE(fonts_, nullptr) << error;
    EXPECT_NE(renderer_, nullptr) << SDL_GetError();
    text_ = std::make_unique<TextPainter>(renderer_.get(), *fonts_);
  }

  FontBook& Fonts() { return *fonts_; }
  SDL_Renderer* Renderer() { return renderer_.get(); }
  TextPainter& Text() { return *text_; }

 private:
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> target_;
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer_;
  std::unique_ptr<FontBook> fonts_;
  std::unique_ptr<TextPainter> text_;
};

}  // namespace render::testing
