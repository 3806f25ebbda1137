#include "render/PictureBook.h"

#include "engine/Log.h"

namespace render {

const Texture& PictureBook::Picture(const std::string& spriteName) {
  if (auto found = textures_.find(spriteName); found != textures_.end()) {
    return found->second;
  }
  if (!PicturePainter::IsKnown(spriteName)) {
    engine::Log().warn("no picture is painted for sprite \"{}\"; drawing a plain tile", spriteName);
  }
  PixelCanvas canvas = painter_.Paint(spriteName);
  return textures_.emplace(spriteName, MakeTexture(renderer_, canvas.Surface())).first->second;
}

}  // namespace render
