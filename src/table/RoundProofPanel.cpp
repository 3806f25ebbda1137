/*
 * Opens and closes the proof panel and fills its three lines from the table's round check,
 * skipping a line whose label is gone.
 */
#include "table/RoundProofPanel.h"

#include "engine/GameObject.h"
#include "engine/MissingPiece.h"
#include "engine/Text.h"
#include "table/FairRoundCheck.h"

#include <fmt/format.h>

#include <string>
#include <utility>

namespace table {
namespace {

void Write(const engine::Weak<engine::Text>& line, std::string text) {
  if (engine::Text* label = line.Get()) {
    label->SetText(std::move(text));
  }
}

}  // namespace

void RoundProofPanel::Toggle() {
  engine::GameObject& panel = GetGameObject();
  if (!panel.ActiveSelf()) {
    // Written while the panel is still hidden; if there is no FairRoundCheck, the panel opens with
    // whatever text its lines already held.
    Refresh();
  }
  panel.SetActive(!panel.ActiveSelf());
}

void RoundProofPanel::Refresh() {
  const FairRoundCheck* check = engine::Present(FairRoundCheck::Reference(), "FairRoundCheck");
  if (check == nullptr) {
    return;
  }
  const auto& proof = check->LastProof();
  if (!proof) {
    Write(SeedLine, "Round proof: no round played yet");
    Write(CommitLine, "");
  } else {
    Write(SeedLine, check->LastRoundSound()
                        ? fmt::format("Round proof: seed {},", proof->serverSeed)
                        : fmt::format("{}: seed {},", fair::kCardsDoNotMatch, proof->serverSeed));
    Write(CommitLine, fmt::format("commit {}", proof->commit));
  }
  // While the noted commitment still equals the last proof's, no new round is open and the line is
  // cleared; before the first proof there is nothing to compare, so the noted commitment is shown.
  const bool newRoundOpen = !proof || proof->commit != check->CommitmentNoted();
  Write(OpenLine, newRoundOpen ? fmt::format("Open round: commit {}", check->CommitmentNoted())
                               : std::string());
}

}  // namespace table
