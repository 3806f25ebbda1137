/*
 * Keeps one scaled copy per picture and size, found again by texture address, width and height. At
 * makes a missing copy by drawing the picture into a target texture, and both At and Keep set the
 * mark that DropUnused reads. A frame's marks must therefore all be set before DropUnused runs,
 * since it erases the unmarked copies and clears the marks of the rest.
 */
#include "render/ScaledPictures.h"

#include "engine/Log.h"

#include <iterator>

namespace render {

SDL_Texture* ScaledPictures::At(SDL_Texture* picture, int width, int height) {
  const Key key{picture, width, height};
  auto found = copies_.find(key);
  if (found == copies_.end()) {
    // A failed scaling is stored too, so later calls return null without trying again or logging
    // again until the entry is dropped.
    found = copies_.emplace(key, Copy{Scale(picture, width, height)}).first;
  }
  found->second.used = true;
  return found->second.texture.Get();
}

void ScaledPictures::Keep(SDL_Texture* picture, int width, int height) {
  if (auto found = copies_.find(Key{picture, width, height}); found != copies_.end()) {
    found->second.used = true;
  }
}

void ScaledPictures::DropUnused() {
  std::erase_if(copies_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [key, copy] : copies_) {
    copy.used = false;
  }
}

Texture ScaledPictures::Scale(SDL_Texture* picture, int width, int height) {
  Texture copy;
  Uint32 format = 0;
  SDL_QueryTexture(picture, &format, nullptr, nullptr, nullptr);
  // The picture's own format: scaling then copies its pixels as a scaled draw of it would.
  copy.handle.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!copy.handle) {
    engine::Log().error("cannot scale a picture to {}x{}: {}", width, height, SDL_GetError());
    return copy;
  }
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_GetTextureBlendMode(picture, &blend);
  Uint8 red = 255, green = 255, blue = 255;
  SDL_GetTextureColorMod(picture, &red, &green, &blue);
  // Straight pixels into the copy: no blending with its empty start, no shade.
  SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  // Scaling can happen in the middle of drawing a frame, so the current target is remembered and
  // put back afterwards.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy.Get());
  const SDL_Rect whole{0, 0, width, height};
  SDL_RenderCopy(renderer_, picture, nullptr, &whole);
  SDL_SetRenderTarget(renderer_, target);
  SDL_SetTextureBlendMode(picture, blend);
  SDL_SetTextureColorMod(picture, red, green, blue);
  SDL_SetTextureBlendMode(copy.Get(), blend);
  copy.width = width;
  copy.height = height;
  return copy;
}

}  // namespace render
