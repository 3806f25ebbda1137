/*
 * Deals one round from a shrinking pool of ids and a stream of positions. Each draw uses one
 * position and removes one id, so the two move in step. Stacking reorders the ids but leaves the
 * real stream alone, and a replay deals from a new shoe.
 */
#include "fair/FairShoe.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace fair {

namespace {

// Ids 1 to 52 in order, once for each deck.
const std::vector<int>& FullPool() {
  static const std::vector<int> pool = [] {
    std::vector<int> ids;
    ids.reserve(std::size_t{FairShoe::kDecks} * FairShoe::kCardsPerDeck);
    for (int deck = 0; deck < FairShoe::kDecks; ++deck) {
      for (int id = 1; id <= FairShoe::kCardsPerDeck; ++id) {
        ids.push_back(id);
      }
    }
    return ids;
  }();
  return pool;
}

}  // namespace

FairShoe::FairShoe(const ServerSeed& seed, std::string clientSeed)
    : stream_(seed, std::move(clientSeed)), pool_(FullPool()) {}

int FairShoe::Draw() {
  if (pool_.empty()) {
    return 0;
  }
  // The size falls from 260 to 1 and the position is below it, so the index stays in range.
  const std::uint32_t position = stream_.NextPosition(static_cast<std::uint32_t>(pool_.size()));
  const int id = pool_[position];
  pool_.erase(pool_.begin() + position);
  drawn_.push_back(id);
  return id;
}

bool FairShoe::StackNextDraws(const std::vector<int>& ids) {
  // The copy counts its own cards, so looking ahead does not advance the real stream.
  DrawStream mirror = stream_;
  std::vector<int> remaining = pool_;  // the pool as the mirrored draws leave it
  std::vector<std::size_t> placeInPool(pool_.size());
  std::iota(placeInPool.begin(), placeInPool.end(), std::size_t{0});
  for (const int id : ids) {
    const auto wanted = std::find(remaining.begin(), remaining.end(), id);
    if (wanted == remaining.end()) {
      return false;
    }
    const std::uint32_t drawn = mirror.NextPosition(static_cast<std::uint32_t>(remaining.size()));
    const auto other = static_cast<std::size_t>(wanted - remaining.begin());
    // placeInPool maps places in the shrunken list back to pool_. With {1, 2, 3} left, id 3 wanted
    // and position 0 drawn, pool_ becomes {3, 2, 1} and places {1, 2} remain.
    std::swap(pool_[placeInPool[drawn]], pool_[placeInPool[other]]);
    std::swap(remaining[drawn], remaining[other]);
    remaining.erase(remaining.begin() + drawn);
    placeInPool.erase(placeInPool.begin() + drawn);
  }
  return true;
}

std::vector<int> SchemeDraws(const ServerSeed& seed, const std::string& clientSeed, int count) {
  FairShoe shoe(seed, clientSeed);
  for (int i = 0; i < count; ++i) {
    if (shoe.Draw() == 0) {
      break;
    }
  }
  return shoe.Drawn();
}

}  // namespace fair
