// This phone's side of the fair shoe at the single-player table: it keeps the player's
// client seed (16 random hex digits made when the table opens, replaceable from the
// settings), notes each round's commitment when the dealer publishes it before betting,
// hands the client seed over with the bets, and when the round ends checks the revealed
// seed against the commitment and every card shown against the scheme. A failure is shown
// in the table's alert line and logged; it never passes silently. One per table scene; it
// draws no card itself. At a shared table the same seed is the one this phone bets with, and
// the round's verdict, reached from the host's records, is shown here.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "fair/RoundProof.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class InputField;
}  // namespace engine

namespace presentation {
class GameAlert;
}  // namespace presentation

namespace table {

class FairRoundCheck : public engine::Component {
 public:
  static FairRoundCheck* Reference();

  engine::Weak<presentation::GameAlert> ALert;
  engine::Weak<engine::InputField> SeedField;  // in the settings; shows the seed in use

  void Awake() override;  // makes the client seed
  void Start() override;  // shows it in the settings

  const std::string& ClientSeed() const { return clientSeed_; }
  // A seed the player chose; refused (and said so in the alert) unless it is 1 to 64
  // letters, digits, '-' or '_'. It counts from the next round's draws.
  bool SetClientSeed(const std::string& seed);
  // The dealer's commitment for the round about to open, published before the bets.
  void NoteCommitment(std::string commit);
  // The client seed the dealer takes with the bets; the round is checked against it.
  std::string HandOverClientSeed();
  // Checks the revealed round; `shown` are the ids of the cards lent, in drawing order.
  bool CheckRound(const fair::RoundProof& proof, const std::vector<int>& shown);
  // A shared table's round, already checked from the host's records (and logged when it
  // failed): kept for the proof panel and, when it failed, shown in the alert line.
  void ShowSharedRound(fair::RoundProof proof, bool sound);

  const std::string& CommitmentNoted() const { return commitNoted_; }
  const std::optional<fair::RoundProof>& LastProof() const { return lastProof_; }
  bool LastRoundSound() const { return lastRoundSound_; }

 private:
  void ShowSeedInField();
  void Conclude(fair::RoundProof proof, bool sound);

  std::string clientSeed_;
  std::string commitNoted_;
  std::string roundClientSeed_;  // handed over with this round's bets
  std::optional<fair::RoundProof> lastProof_;
  bool lastRoundSound_ = true;
};

}  // namespace table
