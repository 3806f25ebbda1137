#include "table/NumberAnimator.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Text.h"

#include <fmt/format.h>

#include <algorithm>

namespace table {

void NumberAnimator::Awake() {
  engine::GameObject& object = GetGameObject();
  object.SetName(fmt::format("{}{}", object.Name(), Id().index));
}

void NumberAnimator::UpdateNumber(engine::Text& TheText, int Count, int OldCount) {
  AnimatedText = TheText;
  newCount = Count;
  if (OldCount >= Count) {
    CurrentCount = static_cast<float>(Count);
    Finish();
    return;
  }
  // A tenth of the rise per step, but at least one coin: a rise below 10 would otherwise
  // step by 0 and never arrive, so it counts up coin by coin instead.
  const long long rise = static_cast<long long>(Count) - OldCount;
  IncrementValue = static_cast<float>(std::max(1LL, rise / kSteps));
  startCount_ = OldCount;
  stepsTaken_ = 0;
  CurrentCount = static_cast<float>(OldCount);
  InvokeRepeating(&NumberAnimator::ScoreNumberAnimation, kFirstStepDelay, kStepInterval);
}

void NumberAnimator::ScoreNumberAnimation() {
  // Counted from the start in whole coins, so large counts, where single precision cannot
  // add a small step, still arrive.
  ++stepsTaken_;
  const long long reached = startCount_ + stepsTaken_ * static_cast<long long>(IncrementValue);
  if (reached >= newCount) {
    CancelInvoke(&NumberAnimator::ScoreNumberAnimation);
    CurrentCount = static_cast<float>(newCount);
    Finish();
    return;
  }
  CurrentCount = static_cast<float>(reached);
  Show(CurrentCount);
}

// The count is shown as a single-precision number in its shortest form ("100", "1e+09").
void NumberAnimator::Show(float count) {
  if (engine::Text* text = AnimatedText.Get()) {
    text->SetText(fmt::format("{}", count));
  }
}

void NumberAnimator::Finish() {
  Show(CurrentCount);
  GetEngine().Destroy(GetGameObject());
}

}  // namespace table
