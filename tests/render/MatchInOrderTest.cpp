/*
 * Checks the comparison of two frames' lists, which marks the items that stay in the same order in
 * both and leaves the rest as changed. The common start and end are kept in any case; the part
 * between them is searched for the longest common run, unless it is too long.
 */
#include "render/MatchInOrder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace render::testing {
namespace {

// One character per item; anything other than 'k' becomes false.
std::vector<bool> Flags(const std::string& marks) {
  std::vector<bool> flags;
  for (const char mark : marks) {
    flags.push_back(mark == 'k');
  }
  return flags;
}

TEST(MatchInOrderTest, KeepsTheLongestRunInOrderAndMarksTheRestChanged) {
  // 'k': kept in both frames, '-': new or gone.
  const struct {
    const char* name;
    std::vector<int> before, after;
    std::string keptBefore, keptAfter;
  } cases[] = {
      {"same frame", {1, 2, 3}, {1, 2, 3}, "kkk", "kkk"},
      {"first frame", {}, {1, 2}, "", "--"},
      {"all gone", {1, 2}, {}, "--", ""},
      {"one card moved", {1, 2, 3, 4}, {1, 2, 9, 4}, "kk-k", "kk-k"},
      {"a card dealt on top", {1, 2, 3}, {1, 2, 3, 4}, "kkk", "kkk-"},
      {"a card put under the others", {1, 2, 3}, {1, 9, 2, 3}, "kkk", "k-kk"},
      {"a chip taken from the middle", {1, 2, 3, 4, 5}, {1, 2, 4, 5}, "kk-kk", "kkkk"},
      {"two swapped", {1, 2, 3, 4}, {1, 3, 2, 4}, "k-kk", "kk-k"},
      {"moved to the end", {1, 2, 3, 4}, {2, 3, 4, 1}, "-kkk", "kkk-"},
      {"repeated pictures", {5, 5, 5}, {5, 5}, "kk-", "kk"},
      {"two changes far apart", {1, 2, 3, 4, 5, 6}, {7, 2, 3, 4, 5, 8}, "-kkkk-", "-kkkk-"},
  };
  // When two runs are equally long, the expected marks fix which one wins: for 1 2 3 4 against 1 3
  // 2 4 the kept items are 1, 3 and 4, and the 2 counts as changed on both sides.
  for (const auto& c : cases) {
    const OrderedMatch match =
        MatchInOrder<int>(std::span<const int>(c.before), std::span<const int>(c.after));
    EXPECT_EQ(match.keptBefore, Flags(c.keptBefore)) << c.name;
    EXPECT_EQ(match.keptAfter, Flags(c.keptAfter)) << c.name;
  }
}

TEST(MatchInOrderTest, AMiddleTooLongToSearchCountsAsChangedButTheCommonEndsStay) {
  std::vector<int> before(400);
  std::iota(before.begin(), before.end(), 0);
  // The copy is reversed before the shared ends are added, so only -1 and 1000 match in place.
  std::vector<int> after(before.rbegin(), before.rend());
  before.insert(before.begin(), -1);
  after.insert(after.begin(), -1);
  before.push_back(1000);
  after.push_back(1000);
  const OrderedMatch match =
      MatchInOrder<int>(std::span<const int>(before), std::span<const int>(after));
  EXPECT_TRUE(match.keptBefore.front() && match.keptBefore.back());
  EXPECT_TRUE(match.keptAfter.front() && match.keptAfter.back());
  // Even a reversed list shares a run of one item, so a search would have kept something here; no
  // mark at all shows that it was skipped.
  for (std::size_t i = 1; i + 1 < before.size(); ++i) {
    EXPECT_FALSE(match.keptBefore[i]) << i;
    EXPECT_FALSE(match.keptAfter[i]) << i;
  }
}

}  // namespace
}  // namespace render::testing
