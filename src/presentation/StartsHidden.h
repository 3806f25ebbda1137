// A screen element that hides itself when it starts, unless it was already shown or hidden
// (an object built hidden and shown at once keeps its first showing). Derived elements note
// each showing and hiding that counts, and say how they hide at start.
#pragma once

#include "engine/Component.h"

namespace presentation {

class StartsHidden : public engine::Component {
 public:
  void Start() override;

 protected:
  void NoteShownOrHidden() { shownOrHidden_ = true; }

 private:
  virtual void HideAtStart() = 0;

  bool shownOrHidden_ = false;
};

}  // namespace presentation
