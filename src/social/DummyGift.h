// A gift flying from its sender's information panel to its receiver's: after 1 s it moves
// every 0.05 s along a half ellipse (10 degrees a step, 0 to 190) and removes itself 1 s
// after the last step. Lives on its own object on the table's screen canvas, independent of
// the popup that sent it; it only moves and draws itself.
#pragma once

#include "engine/Component.h"
#include "engine/Sprite.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <vector>

namespace engine {
class Image;
}  // namespace engine

namespace social {

class DummyGift : public engine::Component {
 public:
  static constexpr double kStartDelay = 1.0;     // seconds before the first step
  static constexpr double kStepInterval = 0.05;  // seconds
  static constexpr double kRemoveDelay = 1.0;    // seconds after the last step
  static constexpr float kAngleStep = 10.0f;     // degrees

  engine::Vector3 StartPosition;
  std::vector<engine::SpriteRef> GiftSprites;  // by gift number
  engine::Weak<engine::Image> IMg;
  float Radius = 0.0f;  // half the flight's span, negative towards the left
  float IncrementAngle = 0.0f;
  float StartAngle = 0.0f;
  float Depth = 0.0f;  // vertical distance from start to end

  void Awake() override;  // takes its picture
  void SetTransitionPositionsAndAnimate(engine::Vector3 start, engine::Vector3 end, int GiftID);
  void MoveGift();
  void SetAParent(engine::GameObject& parent);
  void SetImage(engine::SpriteRef picture);
};

}  // namespace social
