// A coin and diamond balance display: two labels, the coin figure written at once or counted
// up from an old figure by a number animator made from its template.
#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Weak.h"

namespace engine {
class Text;
}  // namespace engine

namespace social {

class WheelbaseScript : public engine::Component {
 public:
  engine::Weak<engine::Text> Chipsbalence;
  engine::Weak<engine::Text> DiamondBalence;
  engine::Template NumberAnim;  // makes one table::NumberAnimator

  void UpdateCoinbalence(int OldBalence, int NewBalence);
  void UpdateCoinbalence(int NewBalence);
  void UpdateDiamondbalence(int NewBalence);
};

}  // namespace social
