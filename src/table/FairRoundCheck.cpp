/*
 * Keeps two client seeds: the one in use, which the player may replace at any time, and the copy
 * handed over for the round, against which the round is checked. A round calls NoteCommitment,
 * then HandOverClientSeed, then CheckRound, and the last relies on what the first two stored.
 * CheckRound and ShowSharedRound both end in Conclude, which keeps the proof and raises the alert
 * on a failure.
 */
#include "table/FairRoundCheck.h"

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "fair/ClientSeed.h"
#include "fair/SeedSource.h"
#include "presentation/GameAlert.h"

#include <utility>

namespace table {
FairRoundCheck* FairRoundCheck::Reference() {
  return engine::Engine::Current().SceneReference<FairRoundCheck>();
}

void FairRoundCheck::Awake() { clientSeed_ = fair::NewClientSeed(GetEngine()); }

void FairRoundCheck::Start() { ShowSeedInField(); }

bool FairRoundCheck::SetClientSeed(const std::string& seed) {
  const bool valid = fair::IsValidClientSeed(seed);
  if (valid) {
    clientSeed_ = seed;
  } else if (presentation::GameAlert* alert = ALert.Get()) {
    alert->ShowAlert("A client seed is 1 to 64 letters, digits, - or _");
  }
  ShowSeedInField();  // a refused seed gives way to the one still in use
  return valid;
}

void FairRoundCheck::ShowSeedInField() {
  if (engine::InputField* field = SeedField.Get()) {
    field->SetText(clientSeed_);
  }
}

void FairRoundCheck::NoteCommitment(std::string commit) {
  commitNoted_ = std::move(commit);
  // The last round's copy must not stand in for the new round's, so it is dropped until
  // HandOverClientSeed sets it again.
  roundClientSeed_.clear();
}

std::string FairRoundCheck::HandOverClientSeed() {
  roundClientSeed_ = clientSeed_;
  return roundClientSeed_;
}

bool FairRoundCheck::CheckRound(const fair::RoundProof& proof, const std::vector<int>& shown) {
  // Checked against the commitment noted before the bets, not the one inside the proof, which
  // arrives only with the reveal. Likewise the seed copy is used, as clientSeed_ may have changed
  // during the round.
  const fair::ProofVerdict verdict =
      fair::CheckRound(commitNoted_, proof.serverSeed, roundClientSeed_, shown);
  const bool sound = verdict == fair::ProofVerdict::Sound;
  if (!sound) {
    engine::Log().error("round proof refused: {} (commit {}, seed {}, client seed \"{}\")",
                        fair::DescribeVerdict(verdict), commitNoted_, proof.serverSeed,
                        roundClientSeed_);
  }
  Conclude(proof, sound);
  return sound;
}

void FairRoundCheck::ShowSharedRound(fair::RoundProof proof, bool sound) {
  Conclude(std::move(proof), sound);
}

void FairRoundCheck::Conclude(fair::RoundProof proof, bool sound) {
  lastProof_ = std::move(proof);
  lastRoundSound_ = sound;
  if (presentation::GameAlert* alert = ALert.Get(); !sound && alert != nullptr) {
    alert->ShowAlert(std::string(fair::kCardsDoNotMatch));
  }
}

}  // namespace table
