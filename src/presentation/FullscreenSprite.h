// Stretches a background picture over the camera's view when its object is created: by the
// view's width on a landscape view and by its height on a portrait one, keeping the
// picture's proportions, and centres it on the world's origin. Lives on the object of the
// picture's SpriteRenderer; it scales once and never follows later changes of the window.
#pragma once

#include "engine/Component.h"

namespace presentation {

class FullscreenSprite : public engine::Component {
 public:
  // A missing picture or one without a size is logged and left as it is.
  void Awake() override;
};

}  // namespace presentation
