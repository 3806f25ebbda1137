/*
 * Checks the life of a resume token on times passed in by hand: Issue names a peer, Hold starts
 * its grace, Redeem trades the token back for the peer, and Expire or Forget voids it. A peer that
 * is not held is live and has no deadline, which is why some tests redeem without a Hold.
 */
#include "net/ResumeBook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace net {
namespace {

using namespace std::chrono_literals;

const SteadyTime kStart{std::chrono::hours(1)};

TEST(ResumeBookTest, AHeldPeerComesBackWithItsTokenWithinTheGraceAndNotAfter) {
  ResumeBook book;
  const std::string early = book.Issue(7);
  const std::string late = book.Issue(8);
  book.Hold(7, kStart);
  book.Hold(8, kStart);

  EXPECT_EQ(book.Redeem(early, kStart + 59s), 7u);
  // The grace excludes its end: 59s still redeems, exactly 60s does not.
  EXPECT_EQ(book.Redeem(late, kStart + 60s), std::nullopt);
}

TEST(ResumeBookTest, ARedeemedPeerIsLiveAgainAndGetsAFreshGraceWhenItBreaksAgain) {
  ResumeBook book;
  const std::string token = book.Issue(1);
  book.Hold(1, kStart);
  ASSERT_EQ(book.Redeem(token, kStart + 50s), 1u);
  EXPECT_TRUE(book.Expire(kStart + 200s).empty()) << "a live peer never expires";
  book.Hold(1, kStart + 200s);
  EXPECT_EQ(book.Redeem(token, kStart + 250s), 1u);
}

TEST(ResumeBookTest, ALivePeersTokenNamesIt) {
  ResumeBook book;
  const std::string token = book.Issue(3);
  EXPECT_EQ(book.Redeem(token, kStart), 3u);
}

TEST(ResumeBookTest, ForgottenReplacedAndUnknownTokensNameNobody) {
  ResumeBook book;
  const std::string forgotten = book.Issue(1);
  book.Forget(1);
  const std::string replaced = book.Issue(2);
  // A second Issue for the same peer voids the token of the first.
  const std::string current = book.Issue(2);

  EXPECT_EQ(book.Redeem(forgotten, kStart), std::nullopt);
  EXPECT_EQ(book.Redeem(replaced, kStart), std::nullopt);
  EXPECT_EQ(book.Redeem("", kStart), std::nullopt);
  EXPECT_EQ(book.Redeem(current, kStart), 2u);
}

TEST(ResumeBookTest, ExpireVoidsOnlyTheHeldTokensPastTheirGrace) {
  ResumeBook book(10s);
  const std::string gone = book.Issue(1);
  const std::string waiting = book.Issue(2);
  book.Issue(3);
  book.Hold(1, kStart);
  book.Hold(2, kStart + 5s);

  // With a grace of 10s, peer 1 ran out at 10s, peer 2 lasts until 15s and peer 3 was not held.
  EXPECT_EQ(book.Expire(kStart + 12s), std::vector<ResumeBook::Peer>{1});
  // Asked at kStart, when the grace would still run, so nullopt shows that Expire removed the
  // token.
  EXPECT_EQ(book.Redeem(gone, kStart), std::nullopt);
  EXPECT_EQ(book.Redeem(waiting, kStart + 12s), 2u);
}

TEST(ResumeBookTest, TokensAreSixtyFourHexDigitsAndDiffer) {
  ResumeBook book;
  const std::string a = book.Issue(1);
  const std::string b = book.Issue(2);
  EXPECT_EQ(a.size(), 64u);
  EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](unsigned char c) { return std::isxdigit(c); }));
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace net
