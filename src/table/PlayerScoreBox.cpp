#include "table/PlayerScoreBox.h"

#include "engine/Text.h"

#include <string>

namespace table {

void PlayerScoreBox::ScoreNumberAnimation() {
  // A step of 0 or less would never arrive; it arrives at once instead.
  const long long next = IncrementValue > 0
                             ? static_cast<long long>(CurrentCoinCount) + IncrementValue
                             : static_cast<long long>(NewCoinCount);
  if (next >= NewCoinCount) {
    CurrentCoinCount = NewCoinCount;
    CancelInvoke(&PlayerScoreBox::ScoreNumberAnimation);
  } else {
    CurrentCoinCount = static_cast<int>(next);
  }
  if (engine::Text* label = CoinLabel.Get()) {
    label->SetText(std::to_string(CurrentCoinCount));
  }
}

}  // namespace table
