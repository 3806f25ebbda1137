#include "table/FairRoundCheck.h"

#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "fair/ClientSeed.h"
#include "presentation/GameAlert.h"

#include <array>
#include <utility>

namespace table {
namespace {

// A seeded run replays its client seed too.
std::string MakeClientSeed(engine::Engine& engine) {
  if (!engine.RandomIsSeeded()) {
    return fair::FreshClientSeed();
  }
  std::array<unsigned char, fair::kClientSeedBytes> bytes;
  for (std::size_t i = 0; i < bytes.size(); i += 4) {
    const std::uint32_t word = engine.GameRandom().NextUint32();
    for (std::size_t b = 0; b < 4; ++b) {
      bytes[i + b] = static_cast<unsigned char>(word >> (8 * b));
    }
  }
  return fair::ClientSeedFromBytes(bytes);
}

}  // namespace

FairRoundCheck* FairRoundCheck::Reference() {
  return engine::Engine::Current().SceneReference<FairRoundCheck>();
}

void FairRoundCheck::Awake() { clientSeed_ = MakeClientSeed(GetEngine()); }

void FairRoundCheck::Start() { ShowSeedInField(); }

bool FairRoundCheck::SetClientSeed(const std::string& seed) {
  const bool valid = fair::IsValidClientSeed(seed);
  if (valid) {
    clientSeed_ = seed;
  } else if (presentation::GameAlert* alert = ALert.Get(); alert != nullptr) {
    alert->ShowAlert("A client seed is 1 to 64 letters, digits, - or _");
  }
  ShowSeedInField();  // a refused seed gives way to the one still in use
  return valid;
}

void FairRoundCheck::ShowSeedInField() {
  if (engine::InputField* field = SeedField.Get(); field != nullptr) {
    field->SetText(clientSeed_);
  }
}

void FairRoundCheck::NoteCommitment(std::string commit) {
  commitNoted_ = std::move(commit);
  roundClientSeed_.clear();
}

std::string FairRoundCheck::HandOverClientSeed() {
  roundClientSeed_ = clientSeed_;
  return roundClientSeed_;
}

bool FairRoundCheck::CheckRound(const fair::RoundProof& proof, const std::vector<int>& shown) {
  const fair::ProofVerdict verdict =
      fair::CheckRound(commitNoted_, proof.serverSeed, roundClientSeed_, shown);
  lastProof_ = proof;
  lastRoundSound_ = verdict == fair::ProofVerdict::Sound;
  if (lastRoundSound_) {
    return true;
  }
  engine::Log().error("round proof refused: {} (commit {}, seed {}, client seed \"{}\")",
                      fair::DescribeVerdict(verdict), commitNoted_, proof.serverSeed,
                      roundClientSeed_);
  if (presentation::GameAlert* alert = ALert.Get(); alert != nullptr) {
    alert->ShowAlert(std::string(fair::kCardsDoNotMatch));
  }
  return false;
}

}  // namespace table
