// Draws one sprite at its object's transform, on a named drawing layer and at an order
// within that layer. Headless runs keep the same state so that tests can check what
// would be drawn; the window's renderer reads it.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>

namespace engine {

class SpriteRenderer : public Component {
 public:
  const SpriteRef& GetSprite() const { return sprite_; }
  void SetSprite(SpriteRef sprite) { sprite_ = std::move(sprite); }
  const std::string& SortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(std::string layer) { sortingLayer_ = std::move(layer); }
  int SortingOrder() const { return sortingOrder_; }  // higher draws later, on top
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  // The drawn size in world units: the sprite's size times the object's world scale.
  float WorldWidth() const;
  float WorldHeight() const;

 private:
  SpriteRef sprite_;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
};

}  // namespace engine
