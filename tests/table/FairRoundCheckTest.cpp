/*
 * Plays rounds at the single-player table and checks that each can be proved fair afterwards. A
 * commitment is noted before the bets, the client seed goes in at the deal, and the server seed
 * revealed at the end must reproduce the commitment and the cards drawn. PlayRound() runs one
 * round and returns its history entry, whose cards HeldIds() turns into ids that compare with the
 * proof's draws. Other tests stack the shoe, alter the revealed data or change the client seed to
 * see the check refuse or the change wait a round.
 */
#include "SinglePlayerTableFixture.h"

#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/RecordLog.h"
#include "engine/Text.h"
#include "fair/FairShoe.h"
#include "fair/ServerSeed.h"
#include "presentation/GameAlert.h"
#include "support/LogCapture.h"
#include "table/FairRoundCheck.h"
#include "table/HandHistory.h"
#include "table/RoundProofPanel.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace table::testing {
namespace {

using nlohmann::json;

class FairRoundCheckTest : public SinglePlayerTableFixture {
 protected:
  FairRoundCheck& Check() { return *engine.FindObjectOfType<FairRoundCheck>(); }
  std::string Alert() { return Manager().ALert->ShownText(); }
  // The lookup has to find the panel while it is hidden too, as after the second press of the
  // proof button.
  RoundProofPanel& Panel() { return *engine.FindObjectOfType<RoundProofPanel>(true); }
  void PressProof() { engine.Find("RoundProofButton")->GetComponent<engine::Button>()->Press(); }

  // Bets, answers no to insurance, stands and waits for the round's entry.
  json PlayRound() {
    // Taken before the bet, so the wait below ends on this round's entry and not on an older one.
    const std::size_t before = engine.Records().Count();
    BetAndDeal(100);
    engine.Advance(3.0);
    // The cards are not stacked here, so whether the insurance question comes up depends on the
    // draw. The same goes for the controls: a round can be over without the player having a turn.
    if (Manager().InsuranceQuestion()) {
      Manager().PlayerRejectInsurence(false);
    }
    if (Manager().ControlsOffered()) {
      Manager().RoundFinished();
    }
    EXPECT_TRUE(engine.AdvanceUntil([&] { return engine.Records().Count() > before; }, 30.0));
    std::string last;
    // Each record overwrites the one before, which leaves the newest. Assigning to a string copies
    // the text, so it outlives the view passed in.
    engine.Records().ForEach([&](std::string_view record) { last = record; });
    return json::parse(last);
  }

  // Card ids held by the dealer and the player's hands, as the entry lists them.
  static std::vector<int> HeldIds(const json& entry) {
    std::vector<int> ids;
    const auto add = [&](const json& cards) {
      for (const json& card : cards) {
        // Suit and rank, both counted from 1, become an id from 1 to 52: [1,1] gives 1, [3,12]
        // gives 2 * 13 + 12 = 38 and [4,13] gives 52.
        ids.push_back((card[0].get<int>() - 1) * 13 + card[1].get<int>());
      }
    };
    add(entry["dealer"]["cards"]);
    for (const json& hand : entry["players"][0]["hands"]) {
      add(hand["cards"]);
    }
    // The entry groups cards by holder, not by the order they were dealt, so only sorted lists can
    // be compared.
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

TEST_F(FairRoundCheckTest, EveryRoundIsCommittedBeforeTheBetsAndProvedWhenItEnds) {
  // Kept from before the round, because the check notes a new commitment once the next round
  // opens.
  const std::string commit = Check().CommitmentNoted();
  EXPECT_EQ(commit, Deck().RoundCommitment()) << "published before betting opens";
  EXPECT_EQ(commit.size(), 64u);
  EXPECT_EQ(Check().ClientSeed().size(), 16u);

  const json entry = PlayRound();
  const json& proof = entry["fair"];
  EXPECT_EQ(proof["commit"], commit);
  const auto seed = fair::ServerSeedFromHex(proof["server_seed"].get<std::string>());
  ASSERT_TRUE(seed);
  EXPECT_EQ(fair::CommitmentOf(*seed), commit);
  EXPECT_EQ(proof["client_seed"], Check().ClientSeed());
  const std::vector<int> drawn = proof["drawn"];
  // Replays the scheme from the two seeds for as many cards as were drawn; here the order counts,
  // so the unsorted list is used.
  EXPECT_EQ(drawn, fair::SchemeDraws(*seed, Check().ClientSeed(), static_cast<int>(drawn.size())));
  // Sorted in a copy to match HeldIds(), which ties the proof to the cards really held by dealer
  // and player.
  std::vector<int> sorted = drawn;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, HeldIds(entry)) << "the cards lent are the ones drawn";
  EXPECT_TRUE(Check().LastRoundSound());
  EXPECT_NE(Alert(), fair::kCardsDoNotMatch);

  PressProof();
  EXPECT_TRUE(Panel().GetGameObject().ActiveSelf());
  EXPECT_EQ(Panel().SeedLine->GetText(),
            "Round proof: seed " + proof["server_seed"].get<std::string>() + ",");
  EXPECT_EQ(Panel().CommitLine->GetText(), "commit " + commit);
  EXPECT_EQ(Panel().OpenLine->GetText(), "") << "the next round is not open yet";
  engine.Advance(4.0);  // the table is cleared and the next round committed
  const std::string next = Check().CommitmentNoted();
  EXPECT_NE(next, commit);
  PressProof();
  EXPECT_FALSE(Panel().GetGameObject().ActiveSelf());
  // The panel was closed by the press before, so this one opens it again and its last line now
  // shows the new commitment.
  PressProof();
  EXPECT_EQ(Panel().OpenLine->GetText(), "Open round: commit " + next);
}

TEST_F(FairRoundCheckTest, AStackedShoeFailsTheCheckPlainlyAndInTheLog) {
  platform::testing::LogCapture log;
  // The player gets 10 and 10, the dealer 10 and 7, so 20 stands against 17 and no further card is
  // needed.
  ASSERT_TRUE(Deck().StackNextDraws({10, 10, 10, 7}));  // the check stays at the table
  PlayRound();
  EXPECT_FALSE(Check().LastRoundSound());
  EXPECT_EQ(Alert(), fair::kCardsDoNotMatch);
  EXPECT_TRUE(log.Has(spdlog::level::err, "round proof refused"));
  PressProof();
  // A search backwards from position 0 finds only a match at the start, so the line must begin
  // with the refusal; what follows is left open.
  EXPECT_EQ(Panel().SeedLine->GetText().rfind(std::string(fair::kCardsDoNotMatch), 0), 0u);
}

struct RevealCase {
  // A plain function pointer, so the lambdas in the table cannot capture; they change the copies
  // handed to them.
  const char* name;
  void (*tamper)(fair::RoundProof& proof, std::vector<int>& shown);
};

TEST_F(FairRoundCheckTest, ATamperedSeedCardOrCommitmentFailsOnThePhone) {
  const std::string commit = Check().CommitmentNoted();
  Deck().GetRandomCard();  // hands the client seed over and draws, as a deal does
  Deck().GetRandomCard();
  const fair::RoundProof sound = Deck().RevealRound();
  const std::vector<int> shown = Deck().LentCardIds();
  // The untouched reveal must pass first, or the refusals below would prove nothing about the
  // tampering.
  ASSERT_TRUE(Check().CheckRound(sound, shown));
  const RevealCase cases[] = {
      {"a seed digit changed",
       [](fair::RoundProof& p, std::vector<int>&) {
         // Swaps in a different character that is still a hex digit, so the seed stays readable
         // and only its value is wrong.
         p.serverSeed[0] = p.serverSeed[0] == 'a' ? 'b' : 'a';
       }},
      {"another seed and its commitment, chosen after the bets",
       [](fair::RoundProof& p, std::vector<int>& s) {
         // This reveal agrees with itself, since commitment and cards both follow from the
         // replaced seed. Only the commitment noted before the bets can expose it.
         const fair::ServerSeed other{};
         p.serverSeed = fair::ToHex(other);
         p.commit = fair::CommitmentOf(other);
         s = fair::SchemeDraws(other, p.clientSeed, static_cast<int>(s.size()));
       }},
      {"a card changed", [](fair::RoundProof&, std::vector<int>& s) { s[1] = s[1] % 52 + 1; }},
  };
  for (const RevealCase& c : cases) {
    SCOPED_TRACE(c.name);
    fair::RoundProof proof = sound;
    std::vector<int> cards = shown;
    c.tamper(proof, cards);
    // Each case notes the original commitment and hands the client seed over again, so every check
    // starts from the same round state and not from what the last check left.
    Check().NoteCommitment(commit);
    Check().HandOverClientSeed();
    EXPECT_FALSE(Check().CheckRound(proof, cards));
    EXPECT_EQ(Alert(), fair::kCardsDoNotMatch);
  }
}

TEST_F(FairRoundCheckTest, TheClientSeedChangesInTheSettingsFromTheNextRound) {
  engine::InputField& field = *Check().SeedField.Get();
  const std::string made = Check().ClientSeed();
  EXPECT_EQ(field.GetText(), made);

  // The space is outside the allowed characters, so the call reports false and the seed in use
  // stays.
  EXPECT_FALSE(Check().SetClientSeed("no spaces"));
  EXPECT_EQ(Check().ClientSeed(), made);
  EXPECT_EQ(field.GetText(), made) << "a refused seed gives way to the one in use";
  EXPECT_EQ(Alert(), "A client seed is 1 to 64 letters, digits, - or _");

  engine.Find("SettingsButton")->GetComponent<engine::Button>()->Press();
  engine.Advance(0.5);
  ASSERT_TRUE(field.Focus()) << "the field is in the settings popup";
  field.SetText("");
  field.TypeText("Lucky_7");
  // Leaving the field is what puts the typed seed into use.
  field.Blur();
  EXPECT_EQ(Check().ClientSeed(), "Lucky_7");

  BetAndDeal(100);  // the round's draws take the seed in use now ...
  // Accepted at once, yet the running round keeps Lucky_7, because its deal has already taken the
  // seed.
  EXPECT_TRUE(Check().SetClientSeed("changed-mid-round"));
  engine.Advance(3.0);
  if (Manager().InsuranceQuestion()) {
    Manager().PlayerRejectInsurence(false);
  }
  if (Manager().ControlsOffered()) {
    Manager().RoundFinished();
  }
  // No round was played before in this test, so the first record is this round's entry.
  ASSERT_TRUE(engine.AdvanceUntil([&] { return engine.Records().Count() == 1; }, 30.0));
  EXPECT_TRUE(Check().LastRoundSound());
  EXPECT_EQ(Check().LastProof()->clientSeed, "Lucky_7");
  engine.Advance(4.0);
  const json next = PlayRound();  // ... and the next round the new one
  EXPECT_EQ(next["fair"]["client_seed"], "changed-mid-round");
  EXPECT_TRUE(Check().LastRoundSound());
}

}  // namespace
}  // namespace table::testing
