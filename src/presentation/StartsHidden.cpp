/*
 * Lets an earlier noted showing or hiding win over Start.
 */
#include "presentation/StartsHidden.h"

namespace presentation {

void StartsHidden::Start() {
  if (!shownOrHidden_) {
    HideAtStart();
  }
}

}  // namespace presentation
