// The value label of one hand ("7/17", "20"). It lives on its own object so the hand can
// move it into a screen canvas; it is hidden while it has nothing to say. It only shows
// text, it never computes a value.
#pragma once

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/Weak.h"

#include <string>

namespace engine {
class Text;
}  // namespace engine

namespace table {

class CardValueScript : public engine::Component {
 public:
  engine::Weak<engine::Text> CardValueText;  // what the label shows
  engine::Transform* RectTrans = nullptr;    // its own

  // Hidden until there is a value; a label built without a text gets one on its object.
  void Awake() override;
  // An empty text hides the label; any other text shows it.
  void SetCardVal(std::string Val);
  // Places the label at the position, at scale 1.
  void ChangePosition(engine::Vector3 position);
  void SetObjectStatusTo(bool Status);
  // What the label says now.
  std::string Text() const;
};

}  // namespace table
