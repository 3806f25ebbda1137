/*
 * Plays betting rounds on the test host, keeps the records each phone heard, and replays them into
 * a SharedRoundCheck to see which verdict it reaches. The honest round also has its seed,
 * commitment and card order recomputed directly from the records. The tampering test edits copies
 * of those records before the replay, so one real round serves each kind of lie. The last test
 * replays nothing: a joined WifiNetworkManager hears the round live and its own check gives the
 * verdict.
 */
#include "multiplayer/SharedRoundCheck.h"

#include "HostFixture.h"
#include "fair/FairShoe.h"
#include "fair/ServerSeed.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace multiplayer::testing {
namespace {

using Verdict = SharedRoundCheck::Verdict;

// Two phones bet with their own client seeds and a third watches; each keeps what the host
// sent it, so a round can be checked as each phone heard it, or as a dishonest host would
// have told it.
class SharedRoundCheckTest : public HostFixture {
 protected:
  // Needs at least two phones seated beforehand. The first two send a seed and then bet; a third
  // does neither, so its seed stays out of the round's client seed.
  void PlayARound() {
    OpenBetting();
    for (int i = 0; i < 2; ++i) {
      phones[static_cast<std::size_t>(i)]->Send(ClientSeedData{.Seed = kSeeds[i]});
      Bet(*phones[static_cast<std::size_t>(i)]);
    }
    Run(40);  // the deal, two turns that time out, the round's end
  }

  // What the phone with this seed finds, told these records; none when nothing was proved.
  static std::optional<Verdict> CheckAs(std::string ownSeed,
                                        const std::vector<AnyRecord>& records) {
    // A new check for each call, so no verdict carries over from another phone or case. It is
    // given the phone's own seed before it hears any record.
    SharedRoundCheck check;
    check.SetOwnClientSeed(std::move(ownSeed));
    for (const AnyRecord& record : records) {
      check.Hear(record);
    }
    return check.LastVerdict();
  }

  static std::vector<AnyRecord> Records(const TestPhone& phone) {
    std::vector<AnyRecord> records;
    for (const Heard& heard : phone.heard) {
      records.push_back(heard.record);
    }
    return records;
  }

  // Indexed like the phones. The third seed is never sent to the host; it only stands as the
  // watcher's own in CheckAs.
  static constexpr std::array<const char*, 3> kSeeds{"aaaa0000aaaa0000", "Bob_7", "cccc"};
};

TEST_F(SharedRoundCheckTest, EveryPhoneFindsAnHonestRoundSound) {
  Seated(0);
  Seated(3);
  Seated(4);
  PlayARound();
  for (std::size_t i = 0; i < phones.size(); ++i) {
    SCOPED_TRACE(i);
    const TestPhone& phone = *phones[i];
    ASSERT_EQ(phone.Count<RoundFinished>(), 1);
    const RoundFinished end = phone.All<RoundFinished>().front();
    EXPECT_EQ(end.ClientSeed, "aaaa0000aaaa0000,Bob_7") << "the bettors' seeds in seat order";
    const auto seed = fair::ServerSeedFromHex(end.ServerSeed);
    ASSERT_TRUE(seed);
    EXPECT_EQ(phone.All<BettingOpen>().front().Commit, fair::CommitmentOf(*seed));
    const PlayersCardData deal = phone.All<PlayersCardData>().front();
    // The dealer's cards, then the bettors' seats 0 and 3, then the undealt pool, put end to end,
    // must give back the 260 draws in their exact order.
    std::vector<int> order = deal.BankerCards;
    order.insert(order.end(), deal.PlayerCards0.begin(), deal.PlayerCards0.end());
    order.insert(order.end(), deal.PlayerCards3.begin(), deal.PlayerCards3.end());
    order.insert(order.end(), deal.GameCards.begin(), deal.GameCards.end());
    EXPECT_EQ(order, fair::SchemeDraws(*seed, end.ClientSeed, 260)) << "the host drew by the seeds";
    EXPECT_EQ(CheckAs(kSeeds[i], Records(phone)), Verdict::Sound);
  }
}

struct Tampering {
  const char* name;
  void (*apply)(std::vector<AnyRecord>& records);
  Verdict bettors;  // what the phones that bet find
  Verdict watcher;  // what the phone that only watched finds
};

// Points into the vector itself, so edits change the record in place and an insertion can
// invalidate the pointer. Null when there is no such record; the cases below dereference it
// unchecked and so rely on a full round.
template <class R>
R* FirstOf(std::vector<AnyRecord>& records) {
  for (AnyRecord& record : records) {
    if (R* found = std::get_if<R>(&record)) {
      return found;
    }
  }
  return nullptr;
}

fair::ServerSeed OtherSeed() {
  fair::ServerSeed seed{};
  seed[0] = 99;
  return seed;
}

TEST_F(SharedRoundCheckTest, ATamperedSeedCardCommitmentOrClientSeedFailsOnEveryPhone) {
  Seated(0);
  Seated(3);
  Seated(4);
  PlayARound();
  const Tampering cases[] = {
      {"a seed digit changed",
       [](std::vector<AnyRecord>& r) {
         std::string& seed = FirstOf<RoundFinished>(r)->ServerSeed;
         // A '0' becomes '1' and any other digit '0', so the seed always changes.
         seed[7] = seed[7] == '0' ? '1' : '0';
       },
       Verdict::CommitmentBroken, Verdict::CommitmentBroken},
      {"a dealt card changed",
       [](std::vector<AnyRecord>& r) {
         int& card = FirstOf<PlayersCardData>(r)->BankerCards[1];
         // Stays within 1 to 52 and never gives the same card: 7 becomes 8, 52 becomes 1.
         card = card % 52 + 1;
       },
       Verdict::CardsDiffer, Verdict::CardsDiffer},
      {"another commitment after the bets, and its seed revealed",
       [](std::vector<AnyRecord>& r) {
         const auto deal = std::find_if(r.begin(), r.end(), [](const AnyRecord& record) {
           return std::holds_alternative<PlayersCardData>(record);
         });
         // The new commitment and the revealed seed agree with each other, so only the commitment
         // heard earlier exposes the switch.
         r.insert(deal, BettingOpen{.TableRound = 1, .Commit = fair::CommitmentOf(OtherSeed())});
         FirstOf<RoundFinished>(r)->ServerSeed = fair::ToHex(OtherSeed());
       },
       Verdict::CommitmentBroken, Verdict::CommitmentBroken},
      {"a hit relayed with a card that is not the pool's next",
       [](std::vector<AnyRecord>& r) {
         const auto deal = std::find_if(r.begin(), r.end(), [](const AnyRecord& record) {
           return std::holds_alternative<PlayersCardData>(record);
         });
         const int next = std::get<PlayersCardData>(*deal).GameCards.front();
         r.insert(deal + 1, WifiHitData{.card = next % 52 + 1, .Action = "hit0", .SeatID = 0});
       },
       Verdict::CardsDiffer, Verdict::CardsDiffer},
      {"the client seeds replaced",
       [](std::vector<AnyRecord>& r) { FirstOf<RoundFinished>(r)->ClientSeed = "x,y"; },
       Verdict::ClientSeedNotOurs, Verdict::CardsDiffer},
  };
  platform::testing::LogCapture log;
  for (const Tampering& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t i = 0; i < phones.size(); ++i) {
      SCOPED_TRACE(i);
      // A fresh copy each time, so the cases' changes don't pile up.
      std::vector<AnyRecord> told = Records(*phones[i]);
      c.apply(told);
      EXPECT_EQ(CheckAs(kSeeds[i], told), i < 2 ? c.bettors : c.watcher);
    }
  }
  EXPECT_TRUE(log.Has(spdlog::level::err, "do not match the dealer's commitment"));
}

TEST_F(SharedRoundCheckTest, AJoinedPhoneSendsItsSeedWithItsBetAndChecksTheRoundItself) {
  TestPhone& other = Seated(1);
  // This local link is destroyed before the fixture's engine, which holds the phone's component.
  std::unique_ptr<net::Link> link = hub.MakeLink("10.0.0.9");
  auto& phone = engine.CreateObject("Phone").AddComponent<WifiNetworkManager>();
  phone.Join(*link, UserProperties{.Name = "Joined", .CoinBalence = 5000, .PlayerExistance = 1});
  // The second Pump carries what the phone sent while polling.
  const auto pump = [&] {
    Pump();
    phone.Poll();
    Pump();
  };
  pump();
  phone.PlayerTryToSit(2);
  pump();
  OpenBetting();
  other.Send(ClientSeedData{.Seed = "first"});
  Bet(other);
  phone.OnPlayerBet(300, 5000, 2);
  pump();
  // 400 steps of 0.1 make 40 seconds, with the phone polled after each one.
  for (int step = 0; step < 400; ++step) {
    engine.Advance(0.1);
    pump();
  }
  ASSERT_EQ(other.Count<RoundFinished>(), 1);
  EXPECT_EQ(other.All<RoundFinished>().front().ClientSeed,
            "first," + phone.RoundCheck().OwnClientSeed());
  ASSERT_TRUE(phone.RoundCheck().LastVerdict());
  EXPECT_EQ(*phone.RoundCheck().LastVerdict(), Verdict::Sound);
  EXPECT_EQ(phone.RoundCheck().RoundsFailed(), 0);
  phone.Logout();  // before its link goes
}

}  // namespace
}  // namespace multiplayer::testing
