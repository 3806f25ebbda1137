// The textures of the game's pictures, kept for the life of the renderer they were made for:
// pictures from outside the game are decoded from the image bytes their sprite carries, on a
// thread of their own so that a frame never waits for a decoder (the picture is drawn from the
// first frame after it is ready; the decoder wakes the main loop with an SDL event), all
// others are painted on first use by sprite name. An unknown name, or bytes that do not
// decode, are logged once and drawn as a labelled tile. Owned by the scene drawer; never
// outlives its renderer.
#pragma once

#include "engine/Sprite.h"
#include "render/PicturePainter.h"
#include "render/Texture.h"

#include <SDL.h>

#include <future>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace render {

class FontBook;

class PictureBook {
 public:
  PictureBook(SDL_Renderer* renderer, FontBook& fonts) : renderer_(renderer), painter_(fonts) {}

  // Decoded from the sprite's bytes when it carries any (empty until the decoder is done),
  // else painted by its name.
  const Texture& Picture(const engine::Sprite& sprite);
  // Waits for every decoder started and makes their textures, as for a picture taken now.
  void FinishDecoding();
  const Texture& Picture(const std::string& spriteName);
  std::size_t CachedCount() const { return painted_.size() + decoded_.size(); }
  // Paints the next of the table's pictures not painted yet, so that a frame never waits for
  // one; false when none is left. For the window's idle time.
  bool PaintAhead();

 private:
  struct DecodedImage {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, &SDL_FreeSurface};
    std::string error;  // why there is no surface
  };
  struct DecodedPicture {
    std::shared_ptr<const std::string> encoded;  // held, so no other bytes take its address
    std::string name;                            // the sprite's, for the tile and the log
    Texture texture;                             // empty while decoding
    std::future<DecodedImage> decoding;          // valid until the texture is made
  };

  static DecodedImage Decode(const std::shared_ptr<const std::string>& encoded);
  void FinishPicture(DecodedPicture& picture);

  SDL_Renderer* renderer_;
  PicturePainter painter_;
  std::unordered_map<std::string, Texture> painted_;  // by sprite name
  // By the address of the bytes: two downloads under one name are different pictures, and
  // looking one up costs no hashing of the image.
  std::unordered_map<const std::string*, DecodedPicture> decoded_;
  std::vector<std::string> ahead_ = PicturePainter::TablePictures();  // still to paint ahead
  std::size_t nextAhead_ = 0;
};

}  // namespace render
