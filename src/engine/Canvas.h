// The root of a tree of screen elements. Its children are drawn in sibling order over the
// world, in screen units (the screen's width and height), whatever the camera does.
#pragma once

#include "engine/Component.h"

namespace engine {

class Canvas : public Component {
 public:
  int SortingOrder() const { return sortingOrder_; }  // canvases with higher orders draw on top
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
