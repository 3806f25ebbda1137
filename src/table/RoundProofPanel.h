// The small panel behind the table's "Proof" button: the last round's revealed seed and
// commitment ("Round proof: seed ..., commit ...", with a plain warning when the round
// failed its check) and the commitment of the round now open. It reads the table's
// FairRoundCheck each time it opens, so it costs nothing while closed. Lives on the
// panel's object, which starts hidden.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"

namespace engine {
class Text;
}  // namespace engine

namespace table {

class RoundProofPanel : public engine::Component {
 public:
  engine::Weak<engine::Text> SeedLine;    // "Round proof: seed ...," or the warning
  engine::Weak<engine::Text> CommitLine;  // "commit ..." of the last round
  engine::Weak<engine::Text> OpenLine;    // "Open round: commit ..." once a new round opens

  void Toggle();   // opens with fresh lines, or closes
  void Refresh();  // writes the lines from the table's check
};

}  // namespace table
