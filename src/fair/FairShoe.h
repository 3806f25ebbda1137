// One round's pool of card ids and the draws from it by the server and client seeds: the
// deck's ids 1 to 52 in order, five times; each card drawn is the entry at the draw
// stream's position, removed so the others keep their order. Card id = (suit - 1) x 13 +
// rank. Owned by whoever deals (the single-player shoe, a shared table's host).
#pragma once

#include "fair/DrawStream.h"

#include <string>
#include <vector>

namespace fair {

class FairShoe {
 public:
  static constexpr int kDecks = 5;
  static constexpr int kCardsPerDeck = 52;

  FairShoe(const ServerSeed& seed, std::string clientSeed);

  // The next card id, or 0 when the pool is empty.
  int Draw();
  const std::vector<int>& Drawn() const { return drawn_; }  // in drawing order
  const std::vector<int>& Pool() const { return pool_; }    // what is left, in order
  const std::string& ClientSeed() const { return stream_.ClientSeed(); }

  // Rigs the pool so that the next draws give these ids, by swapping each into the place the
  // scheme will draw from; test tables decide their cards this way. The draws then differ
  // from the scheme's, so a stacked round fails every check. False (the pool partly
  // stacked) when an id is not left to stack.
  bool StackNextDraws(const std::vector<int>& ids);

 private:
  DrawStream stream_;
  std::vector<int> pool_;
  std::vector<int> drawn_;
};

// The ids the scheme gives for the first `count` cards (fewer when the pool runs out).
std::vector<int> SchemeDraws(const ServerSeed& seed, const std::string& clientSeed, int count);

}  // namespace fair
