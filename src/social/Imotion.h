// One emotion shown over a seat: a small picture that comes to the front, plays its frames
// once (0.5 s after it starts, then one every `Rate` seconds) and removes its own object in
// the step that shows the last frame; without frames it plays its clip and goes after 2 s.
// Each copy lives on its own object; several may be on screen at once.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Animation;
class SpriteRenderer;
}  // namespace engine

namespace social {

// What the panel keeps of each emotion: its frames, in order, and their pace. The first
// frame is also the emotion's icon on the panel.
struct EmotionRecipe {
  std::string name;
  std::vector<engine::SpriteRef> frames;
  float rate = 0.2f;  // seconds between frames
};

class Imotion : public engine::Component {
 public:
  static constexpr double kFirstFrameDelay = 0.5;           // seconds
  static constexpr double kClipSeconds = 2.0;               // lifetime of a clip emotion
  static constexpr std::string_view kClipName = "Imotion";  // the clip of an emotion without frames

  std::vector<engine::SpriteRef> AnimSprites;
  engine::Weak<engine::Animation> Anim;  // used when there are no frames
  int ImoID = 0;
  float Rate = 0.2f;  // seconds between frames
  int FrameIndex = 0;
  engine::Weak<engine::SpriteRenderer> SPRender;

  void Start() override { PlayAnimation(); }
  void PlayAnimation();
  void FrameByFrame();
  engine::SpriteRef GetSprite() const;
};

}  // namespace social
