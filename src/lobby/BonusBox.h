// One day's box of the daily-bonus popup: the bonus, the day it belongs to, a tick for
// days already reached and a highlight for today. Filled by the popup's layout; lives on
// the box's own object.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

#include <cstdint>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace lobby {

class BonusBox : public engine::Component {
 public:
  engine::Weak<engine::Text> BonusText;
  engine::Weak<engine::Text> DayText;
  engine::Weak<engine::Image> Img;       // the tick
  engine::Weak<engine::Image> TodayBox;  // the highlight
  engine::Image* boxImage = nullptr;     // on this object, looked up when created

  void Awake() override;
  // `day` counts from 0; the box reads day + 1.
  void SetBonusPoint(int bonus, std::int64_t day);
  void SetTodyBox();
  void TickStatus(bool status);
};

}  // namespace lobby
