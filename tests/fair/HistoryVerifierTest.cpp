/*
 * Feeds history lines to the verifier and checks which rounds it counts, which it fails and how it
 * words the result. RoundEntry builds a round whose commitment, revealed seed, drawn cards and
 * hands all agree, and the tests change one part of it before dumping it to a line, so that a
 * failure can be traced to that part. Lines that are not finished rounds, such as grants, empty
 * lines, abandoned rounds and broken JSON, are fed in as well to see how each is treated.
 */
#include "fair/FairShoe.h"
#include "fair/HistoryVerifier.h"
#include "fair/ServerSeed.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace fair {
namespace {

using nlohmann::json;

// A round's entry as the table writes it: the dealer and one hand share the drawn cards.
json RoundEntry(int round, unsigned char seedByte) {
  // Entries differ in this one seed byte, so the same seedByte gives the same cards each time.
  ServerSeed seed{};
  seed[0] = seedByte;
  const std::vector<int> drawn = SchemeDraws(seed, "0123456789abcdef", 5);
  // Splits a card id into its group of 13 and its place in that group, both counted from 1: id 1
  // becomes [1, 1], id 14 becomes [2, 1] and id 52 becomes [4, 13].
  const auto pair = [](int id) { return json::array({(id - 1) / 13 + 1, (id - 1) % 13 + 1}); };
  // The dealer takes draws 1 and 3 and the hand takes 0, 2 and 4, so between them they hold each
  // drawn card exactly once. The check of the hands against the draws relies on this.
  json dealer = {{"cards", json::array({pair(drawn[1]), pair(drawn[3])})}, {"status", "None"}};
  json hand = {{"cards", json::array({pair(drawn[0]), pair(drawn[2]), pair(drawn[4])})}};
  return {{"round", round},
          {"dealer", dealer},
          {"players", json::array({{{"seat", 2}, {"hands", json::array({hand})}}})},
          {"fair",
           {{"commit", CommitmentOf(seed)},
            {"server_seed", ToHex(seed)},
            {"client_seed", "0123456789abcdef"},
            {"drawn", drawn}}}};
}

struct TamperCase {
  const char* name;
  void (*tamper)(json& entry);
  const char* failure;  // the line the verifier prints for round 2
};

TEST(HistoryVerifierTest, PassesSoundRoundsAndNamesEachTamperedOne) {
  const TamperCase cases[] = {
      {"a seed digit",
       [](json& e) {
         std::string seed = e["fair"]["server_seed"];
         // The digit is sure to change and stays valid hex, so the seed can still be read and it
         // is the comparison with the commitment that fails.
         seed[0] = seed[0] == 'f' ? 'e' : 'f';
         e["fair"]["server_seed"] = seed;
       },
       "round 2: the server seed does not hash to the commitment"},
      {"the commitment", [](json& e) { e["fair"]["commit"] = std::string(64, '0'); },
       "round 2: the server seed does not hash to the commitment"},
      {"a drawn card",
       [](json& e) { e["fair"]["drawn"][2] = e["fair"]["drawn"][2].get<int>() % 52 + 1; },
       "round 2: the cards are not the ones the seeds give"},
      {"a card in a hand",
       [](json& e) {
         // This is card id 52. The case needs a seed that does not already give the hand this card
         // first, or nothing would be changed.
         e["players"][0]["hands"][0]["cards"][0] = json::array({4, 13});
       },
       "round 2: the hands hold other cards than those drawn"},
      {"the client seed", [](json& e) { e["fair"]["client_seed"] = "0123456789abcdee"; },
       "round 2: the cards are not the ones the seeds give"},
      {"no proof", [](json& e) { e.erase("fair"); },
       "round 2: no readable proof of the cards (\"fair\")"},
      {"a proof of the wrong shape", [](json& e) { e["fair"]["drawn"] = "23,24"; },
       "round 2: no readable proof of the cards (\"fair\")"},
      {"hands that cannot be read", [](json& e) { e["dealer"]["cards"] = 7; },
       "round 2: the hands' cards cannot be read"},
  };
  for (const TamperCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The tampered round stands between two sound ones, so the verifier has to name the right
    // round and go on to check the one after it.
    json tampered = RoundEntry(2, 9);
    c.tamper(tampered);
    HistoryVerifier verifier;
    verifier.Feed(RoundEntry(1, 8).dump());
    // The grant and the empty line are passed over: they add neither a failure nor a checked
    // round, so the count below stays at 3.
    verifier.Feed(R"({"grant":50000,"balance_after":50000})");
    verifier.Feed("");
    verifier.Feed(tampered.dump());
    verifier.Feed(RoundEntry(3, 10).dump());
    EXPECT_EQ(verifier.RoundsChecked(), 3);
    // One failure is expected even where a change upsets several checks. A changed seed digit
    // would also give other cards, and a changed drawn card also disagrees with the hands, yet
    // only the first reason is reported.
    EXPECT_EQ(verifier.Failures(), std::vector<std::string>{c.failure});
    EXPECT_EQ(verifier.Summary(), "checked 3 rounds: 2 sound, 1 failed");
  }
}

TEST(HistoryVerifierTest, SoundRoundsPassAbandonedOnesAreCountedAndALineThatIsNoObjectFails) {
  HistoryVerifier verifier;
  for (int round = 1; round <= 20; ++round) {
    verifier.Feed(RoundEntry(round, static_cast<unsigned char>(round)).dump());
  }
  EXPECT_TRUE(verifier.Failures().empty());
  EXPECT_EQ(verifier.Summary(), "checked 20 rounds: 20 sound, 0 failed");
  verifier.Feed(R"({"round":21,"abandoned":true,"stake":100})");
  verifier.Feed("{\"round\":21,");
  verifier.Feed("[1,2]");
  EXPECT_EQ(verifier.Failures(),
            (std::vector<std::string>{"line 22: not a JSON object", "line 23: not a JSON object"}));
  EXPECT_EQ(verifier.Summary(),
            "checked 20 rounds: 20 sound, 0 failed; 1 abandoned rounds not checked; 2 lines "
            "unreadable");
}

// At a shared table the dealer's reserved cards are drawn whether played or not: the hands may
// hold fewer cards than drawn, never one that was not drawn or one more often than drawn.
TEST(HistoryVerifierTest, ASharedTableRoundsHandsHoldOnlyDrawnCards) {
  // change edits the only player's hand in place, and sound says whether the verifier should then
  // report nothing.
  struct HeldCase {
    const char* name;
    bool sharedTable;
    void (*change)(json& hand);
    bool sound;
  };
  const HeldCase cases[] = {
      {"every card held", true, [](json&) {}, true},
      {"a drawn card not played", true, [](json& hand) { hand["cards"].erase(2); }, true},
      {"a drawn card not played at the single-player table", false,
       [](json& hand) { hand["cards"].erase(2); }, false},
      {"a card held twice", true, [](json& hand) { hand["cards"][1] = hand["cards"][0]; }, false},
      {"a card never drawn", true,
       [](json& hand) {
         // The hands now hold six cards against five drawn, so at least one card is held more
         // often than it was drawn.
         hand["cards"].push_back(json::array({4, 13}));
       },
       false},
  };
  for (const HeldCase& c : cases) {
    SCOPED_TRACE(c.name);
    json entry = RoundEntry(1, 8);
    if (c.sharedTable) {
      // The presence of this key is all that sets a shared table's entry apart here, and it
      // decides whether a drawn card may be missing from the hands.
      entry["table_round"] = 4;
    }
    c.change(entry["players"][0]["hands"][0]);
    HistoryVerifier verifier;
    verifier.Feed(entry.dump());
    EXPECT_EQ(verifier.Failures().empty(), c.sound);
  }
}

}  // namespace
}  // namespace fair
