// A coin count-up on a text (a balance that grows on an information panel): the text counts
// from the old value to the new one in ten steps, then the animator removes its own object.
// Made for one count and gone after it; it only writes the text it was given.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Text;
}  // namespace engine

namespace table {

class NumberAnimator : public engine::Component {
 public:
  static constexpr double kFirstStepDelay = 1.0;  // seconds
  static constexpr double kStepInterval = 0.1;    // seconds
  static constexpr int kSteps = 10;               // steps of a rise of 10 or more

  int newCount = 0;  // the target
  float IncrementValue = 0.0f;
  float CurrentCount = 0.0f;  // what the text shows
  engine::Weak<engine::Text> AnimatedText;

  // Names its object after its instance, so that every count-up has its own name.
  void Awake() override;
  // Counts up from OldCount to Count; a Count not above OldCount shows at once.
  void UpdateNumber(engine::Text& TheText, int Count, int OldCount);
  void ScoreNumberAnimation();

 private:
  void Show(float count);
  void Finish();

  long long startCount_ = 0;
  long long stepsTaken_ = 0;
};

}  // namespace table
