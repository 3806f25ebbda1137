// The amount box that rises from a settled hand: a copy of the alert controller's template,
// put on the screen canvas over the hand with the signed amount, and destroyed when its box
// has played its animation. Its rectangle is its own transform, sized by the transform's
// scale; it never outlives the animation and never touches money.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <string>

namespace table {

class BetMoneyBox;

class BetMoneyAlerter : public engine::Component {
 public:
  engine::Transform* RectTrans = nullptr;  // its own; the scale is the rectangle's size
  engine::Weak<BetMoneyBox> BetBox;

  // The rectangle grows with the screen: width / 800 times its designed size.
  void Awake() override;
  // Parents it to `ParentTrans` (the roots when none), places it at the screen point, shows
  // the amount and removes it after the box's animation.
  void SetUpABetAlert(const std::string& AmountTobeAlerted, engine::GameObject* ParentTrans,
                      engine::Vector3 AlertPosition);
  void SetParent(engine::GameObject* ParentTrans);
  // Screen units; the depth stays as it is.
  void Set2Dposition(engine::Vector3 AlertPosition);
};

}  // namespace table
